// The popup menu whose items copy (opened by WebForm.cpp from the keys and
// by WebLabel.cpp from a right click), keyed as a desktop's menu: Up and
// Down choose, Enter or Space copy, Escape or Tab close, and the focus goes
// back to where it was.
var LibraryWebMenu = {
  $WebMenu__deps: ['$WebControls', '$WebClipboard'],
  $WebMenu: {
    // Items as the C++ half lays them out: pairs of an item's text and what
    // it copies.
    readItems: function (pairs, count) {
      var items = [];
      for (var i = 0; i < count; ++i) {
        items.push({text: UTF8ToString(HEAP32[(pairs >> 2) + 2 * i]),
                    copied: UTF8ToString(HEAP32[(pairs >> 2) + 2 * i + 1])});
      }
      return items;
    },
    open: function (owner, items, left, top, language) {
      var menu = WebControls.make('div', 'menu');
      menu.setAttribute('role', 'menu');
      WebControls.setLanguage(menu, language);
      var state = {menu: menu, owner: owner, items: items, closed: false};
      state.entries = items.map(function (item) {
        var entry = WebControls.make('div', 'menu-item', item.text);
        entry.setAttribute('role', 'menuitem');
        entry.tabIndex = -1;
        entry.addEventListener('click', function () {
          WebMenu.close(state, item.copied);
        });
        menu.append(entry);
        return entry;
      });
      WebMenu.listen(state);
      menu.style.left = left + 'px';
      menu.style.top = top + 'px';
      document.body.append(menu);
      state.entries[0].focus();
    },
    listen: function (state) {
      state.menu.addEventListener('keydown', function (event) {
        if (WebMenu.key(state, event)) {
          event.preventDefault();
          event.stopPropagation();
        }
      });
      state.menu.addEventListener('focusout', function (event) {
        if (!state.menu.contains(event.relatedTarget)) {
          WebMenu.close(state);
        }
      });
      state.menu.addEventListener('contextmenu', function (event) {
        event.preventDefault();
      });
    },
    // Whether the menu took the key.
    key: function (state, event) {
      var entries = state.entries;
      var at = entries.indexOf(document.activeElement);
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        var step = event.key === 'ArrowDown' ? 1 : entries.length - 1;
        entries[(at + step) % entries.length].focus();
      } else if (event.key === 'Home' || event.key === 'End') {
        entries[event.key === 'Home' ? 0 : entries.length - 1].focus();
      } else if (event.key === 'Enter' || event.key === ' ') {
        WebMenu.close(state, at >= 0 ? state.items[at].copied : undefined);
      } else if (event.key === 'Escape' || event.key === 'Tab' || event.key === 'ContextMenu' ||
                 (event.key === 'F10' && event.shiftKey)) {
        WebMenu.close(state);
      } else {
        return false;
      }
      return true;
    },
    close: function (state, copied) {
      if (state.closed) {
        return;
      }
      state.closed = true;
      state.menu.remove();
      if (copied !== undefined) {
        WebClipboard.copy(copied);
      }
      if (state.owner.isConnected) {
        state.owner.focus();
      }
    },
  },

  // Below the focused control.
  forms_open_copy_menu: function (pairs, count) {
    var owner = document.activeElement;
    if (owner) {
      var place = owner.getBoundingClientRect();
      WebMenu.open(owner, WebMenu.readItems(pairs, count), place.left, place.bottom, '');
    }
  },

  // At a point of the viewport, a right click's; the focus goes back where
  // it was.
  forms_open_copy_menu_at: function (pairs, count, x, y, language) {
    WebMenu.open(document.activeElement || document.body, WebMenu.readItems(pairs, count), x, y,
                 UTF8ToString(language));
  },
};

autoAddDeps(LibraryWebMenu, '$WebMenu');
mergeInto(LibraryManager.library, LibraryWebMenu);
