#pragma once

#include <QColorDialog>
#include <optional>

class QWidget;
class UserPrompter;

// The colour dialog of the preview's thread and fabric colours: Qt's own
// colour dialog made resizable. It opens a little larger than its natural
// size, and the colour field and the luminance bar take up whatever the
// window grows by, so a large window gives a finer colour field.
class CColoringDialog : public QColorDialog {
    Q_OBJECT
public:
    CColoringDialog(const QColor& initial, QWidget* parent);

    // Shows the dialog modally through the prompter: the chosen colour after OK, nothing after Cancel.
    std::optional<QColor> Choose(UserPrompter& prompter);

    // The hue and saturation field, the part that grows with the window.
    QWidget* ColorField() const { return m_pColorField; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LetColorFieldGrow();

    QWidget* m_pColorField = nullptr;
    bool m_bOpened = false;
};
