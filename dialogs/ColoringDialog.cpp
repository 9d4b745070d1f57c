#include "ColoringDialog.h"

#include <QBoxLayout>
#include <QShowEvent>

#include "platform/UserPrompter.h"

namespace {

// How much larger than its natural size the dialog opens.
constexpr int kExtraWidth = 10;
constexpr int kExtraHeight = 70;

QWidget* FindChildOfClass(QWidget* parent, const char* className)
{
    for (QWidget* child : parent->findChildren<QWidget*>()) {
        if (qstrcmp(child->metaObject()->className(), className) == 0)
            return child;
    }
    return nullptr;
}

// Gives every box layout on the way from root down to widget a stretch for
// the item that holds it, so that extra room goes there and not to spacers.
bool StretchTowards(QLayout* root, QWidget* widget)
{
    for (int i = 0; i < root->count(); ++i) {
        QLayoutItem* item = root->itemAt(i);
        const bool holds = item->widget() == widget || (item->layout() && StretchTowards(item->layout(), widget));
        if (!holds)
            continue;
        if (auto* box = qobject_cast<QBoxLayout*>(root))
            box->setStretch(i, 1);
        return true;
    }
    return false;
}

}  // namespace

CColoringDialog::CColoringDialog(const QColor& initial, QWidget* parent) : QColorDialog(initial, parent)
{
    // The layout below is that of Qt's own dialog; a platform dialog could not be resized this way.
    setOption(QColorDialog::DontUseNativeDialog);
    LetColorFieldGrow();
}

// Qt's dialog keeps a fixed size. Its colour field (class QColorPicker) and
// the luminance bar beside it redraw for any size, so they are the ones to grow;
// the basic and custom colours, the value boxes and the buttons keep their size.
void CColoringDialog::LetColorFieldGrow()
{
    m_pColorField = FindChildOfClass(this, "QColorPicker");
    if (layout() == nullptr)
        return;
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
    setSizeGripEnabled(true);
    if (m_pColorField == nullptr)
        return;
    m_pColorField->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    StretchTowards(layout(), m_pColorField);
}

void CColoringDialog::showEvent(QShowEvent* event)
{
    QColorDialog::showEvent(event);
    if (m_bOpened)
        return;
    m_bOpened = true;
    // The top-left corner has been placed already and stays where it is.
    resize(size() + QSize(kExtraWidth, kExtraHeight));
}

std::optional<QColor> CColoringDialog::Choose(UserPrompter& prompter)
{
    if (prompter.ExecDialog(*this) != QDialog::Accepted)
        return std::nullopt;
    return currentColor();
}
