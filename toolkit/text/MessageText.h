#pragma once

#include <string>
#include <string_view>

// The message as the error display shows it: a full stop is added when the
// message is not empty and its last character sorts after ".". The last byte
// of a multi-byte UTF-8 character is above 0x7F, so it counts as after ".".
std::string WithFullStop(std::string_view message);
