#pragma once

#include "TControl.h"

#include <QRect>
#include <QWidget>

// A top-level window built from a form description. Its designed bounds are
// those of the outer frame: once the window manager reports its frame, the
// client area is sized so that the frame measures what was designed; with no
// frame it gets what a standard 4-pixel border and 30-pixel caption leave.
class TForm : public QWidget
{
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    void SetBounds(int left, int top, int width, int height);
    void SetCaption(const QString &caption) { setWindowTitle(caption); }
    void SetColor(TColor color) { ApplyColor(*this, color); }
    void SetFont(const TFontDef &font) { setFont(MakeFont(font)); }

    // Creates a control of this form at its place, in the order of the
    // description; the form owns it.
    template <typename Control>
    Control *Add(const char *name, const TControlDef &def)
    {
        auto *control = new Control(this);
        control->setObjectName(QString::fromLatin1(name));
        PlaceControl(*control, def);
        return control;
    }

    // Runs OnCreate, inside the application's event guard.
    void DoCreate();

    TNotifyEvent OnCreate;

    static constexpr int StandardBorder = 4;
    static constexpr int StandardCaption = 30;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FitFrameToDesign();

    QRect m_designedFrame;
    bool m_frameFitted = false;
};
