#pragma once

#include <QLineEdit>

// A one-line entry with no length limit (Qt's line edit stops at 32,767
// characters unless told otherwise).
class TEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TEdit(QWidget *parent);

    QString Text() const { return text(); }
    void SetText(const QString &text) { setText(text); }
};
