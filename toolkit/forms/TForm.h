#pragma once

#include "TControl.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class TLabel;

// An item of a form's keyboard menu: what it reads, and what it copies.
struct TCopyItem
{
    std::string text;
    std::string copied;

    friend bool operator==(const TCopyItem &, const TCopyItem &) = default;
};

// A top-level window built from a form description. Its designed bounds are
// those of its outer frame, in pixels at 96 pixels per inch.
class TForm : public TObject
{
public:
    TForm();
    ~TForm() override;

    void SetBounds(int left, int top, int width, int height);
    void SetCaption(const std::string &caption);
    std::string Caption() const;
    void SetColor(TColor colour);
    void SetFont(const TFontDef &font);

    // Creates a control of this form at its place, in the order of the
    // description; the form owns it.
    template <typename Control>
    Control *Add(std::string name, const TControlDef &def)
    {
        auto control = std::make_unique<Control>(*this, std::move(name), def);
        Control *created = control.get();
        m_controls.push_back(std::move(control));
        // Known here by type, so that no build needs run-time type information.
        if constexpr (std::is_base_of_v<TLabel, Control>) {
            m_labels.push_back(created);
        }
        return created;
    }

    // The order in which Tab moves the focus; the first control in it that
    // can take the focus gets it when the form is first shown.
    void SetTabOrder(std::initializer_list<TControl *> order);

    // The captions that the form's context menu offers to copy when the
    // keyboard opens it: those of its labels that name no control and show
    // something, in the order of the description.
    std::vector<std::string> CopyableCaptions() const;

    // The items of that menu, one for each of those captions: the copy
    // command's caption without its access key, a blank and the caption, as
    // plain text.
    std::vector<TCopyItem> CopyMenuItems(std::string_view copyCaption) const;

    void Show();
    // Closes the form as its close box does; closing the main form ends the
    // application.
    void Close();

    // Runs OnCreate, inside the application's event guard.
    void DoCreate();
    // Called by the platform once the window has closed.
    void DoClose();

    TNotifyEvent OnCreate;

    // The platform's side of the form: for the implementation and its own
    // tests, opaque to everything else.
    struct Impl;
    Impl &Native() const { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
    // Each control owns its native window; ~TForm destroys them before the
    // form's own window.
    std::vector<std::unique_ptr<TControl>> m_controls;
    std::vector<const TLabel *> m_labels; // those of m_controls, in their order
};
