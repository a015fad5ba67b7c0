// What a control does the same way on every platform.
#include "TControl.h"

#include "Native.h"

TControl::TControl(TForm &owner, std::string name)
    : m_owner(owner), m_name(std::move(name)), m_impl(std::make_unique<Impl>())
{
}

TControl::~TControl() = default;
