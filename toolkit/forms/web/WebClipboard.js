// The clipboard (WebClipboard.cpp): what the menus' items and the boxes'
// Ctrl+C put there. A browser that refuses the write leaves it as it was.
var LibraryWebClipboard = {
  $WebClipboard: {
    copy: function (text) {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch(function () {});
      }
    },
  },
};

autoAddDeps(LibraryWebClipboard, '$WebClipboard');
mergeInto(LibraryManager.library, LibraryWebClipboard);
