// Text at the edge between the forms layer and the page (WebText.cpp): lower
// case by the browser's Unicode rules.
mergeInto(LibraryManager.library, {
  forms_lower_case: function (text) {
    return allocateUTF8(UTF8ToString(text).toLowerCase());
  },
});
