#pragma once

#include <exception>
#include <string>

// Base of every error the program reports to the user. The message is UTF-8
// text and may hold anything the user typed, NUL characters included, so it
// is kept as a std::string rather than as what()'s C string.
class Exception : public std::exception
{
public:
    explicit Exception(std::string message) : m_message(std::move(message)) {}

    const std::string &Message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// Text that is not an integer by the conversion rules of StrToInt.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// A result that the 32-bit integer type cannot hold.
class EIntOverflow : public Exception
{
public:
    EIntOverflow() : Exception("Integer overflow") {}
};
