#pragma once

// The toolkit's own visible texts, English on every platform, whatever the
// system's language; "&" marks an access key.
inline constexpr const char *kOkCaption = "OK";
inline constexpr const char *kCopyCaption = "&Copy";
inline constexpr const char *kCloseCaption = "&Close";
