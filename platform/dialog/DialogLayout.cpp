#include "DialogLayout.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <qdrawutil.h>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "UpDownControl.h"
#include "platform/ResourceModule.h"

namespace {

// A group box as dialog templates draw it: only a frame and its title, with
// the frame's top line running through the middle of the title, so controls
// placed a little below the box's top lie inside the frame.
class DialogGroupBox : public QGroupBox {
public:
    DialogGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        // An etched line; the styles' own group frames leave room for a title above them.
        qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true, 1, 0);
        if (title().isEmpty())
            return;
        const int padding = 2;
        const QRect text(metrics.averageCharWidth(), 0, metrics.horizontalAdvance(title()) + 2 * padding,
                         metrics.height());
        painter.fillRect(text, palette().window());
        style()->drawItemText(&painter, text, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                              title(), QPalette::WindowText);
    }
};

QWidget* CreateWidget(const DialogControlTemplate& control, QDialog& dialog)
{
    switch (control.kind) {
    case DialogControlKind::Button: {
        auto* button = new QPushButton(control.text, &dialog);
        button->setDefault(control.Has(kDialogDefault));
        return button;
    }
    case DialogControlKind::Edit: {
        auto* edit = new QLineEdit(&dialog);
        edit->setText(control.text);
        if (control.Has(kDialogReadOnly)) {
            edit->setReadOnly(true);
            // A read-only box looks like the dialog behind it, so nobody tries to type there.
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            edit->setPalette(palette);
        }
        return edit;
    }
    case DialogControlKind::Trackbar: {
        auto* slider = new QSlider(Qt::Horizontal, &dialog);
        if (!control.Has(kDialogNoTicks)) {
            // One tick at each end of the range.
            slider->setTickPosition(QSlider::TicksBelow);
            QObject::connect(slider, &QSlider::rangeChanged, slider,
                             [slider](int min, int max) { slider->setTickInterval(qMax(1, max - min)); });
            slider->setTickInterval(qMax(1, slider->maximum() - slider->minimum()));
        }
        return slider;
    }
    case DialogControlKind::UpDown: {
        auto* upDown =
            new UpDownControl(control.Has(kDialogHorizontal) ? Qt::Horizontal : Qt::Vertical, &dialog);
        upDown->SetArrowKeys(control.Has(kDialogArrowKeys));
        return upDown;
    }
    case DialogControlKind::ComboBox: {
        auto* combo = new QComboBox(&dialog);
        // A list that drops below the box, as tall as the layout says, rather
        // than a menu over it that some styles stretch to the screen's height.
        combo->setStyleSheet(QStringLiteral("combobox-popup: 0;"));
        combo->view()->setVerticalScrollBarPolicy(control.Has(kDialogVScroll) ? Qt::ScrollBarAsNeeded
                                                                                : Qt::ScrollBarAlwaysOff);
        return combo;
    }
    case DialogControlKind::Radio: return new QRadioButton(control.text, &dialog);
    case DialogControlKind::Label: {
        auto* label = new QLabel(control.text, &dialog);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case DialogControlKind::GroupBox: return new DialogGroupBox(control.text, &dialog);
    }
    return nullptr;
}

}  // namespace

QFont DialogLayout::DialogFont(const QString& family, int pointSize)
{
    QFont font;
    if (QFontDatabase::hasFamily(family)) {
        font = QFont(family);
    } else {
        // The application's font is the system's, or the one the user
        // interface's language needs (Japanese): the dialog font alias stands for either.
        font = QApplication::font();
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPointSize(pointSize);
    return font;
}

bool DialogLayout::Load(QDialog& dialog, const ResourceModule& resources, int id, QString* error)
{
    const QByteArray json = resources.LoadResource(ResourceType::Dialog, id);
    if (json.isEmpty()) {
        if (error)
            *error = QStringLiteral("dialog layout %1 is missing").arg(id);
        return false;
    }
    const auto layout = DialogTemplate::Parse(json, error);
    if (!layout)
        return false;
    Build(dialog, *layout);
    return true;
}

void DialogLayout::Build(QDialog& dialog, const DialogTemplate& layout)
{
    const QFont font = DialogFont(layout.fontFamily, layout.pointSize);
    dialog.setFont(font);
    dialog.setWindowTitle(layout.caption);
    m_units = DialogUnits::Of(font);
    dialog.setFixedSize(m_units.ToPixels(layout.size));

    // A control flagged "group" ends the radio group before it; the next radio button starts one.
    bool groupOpen = false;
    for (const DialogControlTemplate& control : layout.controls) {
        QWidget* widget = Create(dialog, control);
        if (control.Has(kDialogGroup))
            groupOpen = false;
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            AddRadio(dialog, radio, !groupOpen);
            groupOpen = true;
        }
        // The first control of the layout lies on top, as in a dialog
        // template, so group boxes listed after their contents stay behind them.
        widget->lower();
    }
}

QWidget* DialogLayout::Create(QDialog& dialog, const DialogControlTemplate& control)
{
    QWidget* widget = CreateWidget(control, dialog);
    QRect geometry = m_units.ToPixels(control.rect);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // A drop-down list's height in the layout is that of the open list.
        const int field = combo->sizeHint().height();
        const int item = QFontMetrics(dialog.font()).height();
        combo->setMaxVisibleItems(qMax(1, (geometry.height() - field) / qMax(1, item)));
        geometry.setHeight(field);
        if (control.Has(kDialogSorted))
            m_sortedCombos.insert(control.id);
    }
    widget->setGeometry(geometry);
    if (control.Has(kDialogHidden))
        widget->hide();
    if (control.id != kDialogStaticId)
        m_controls.insert(control.id, widget);
    return widget;
}

void DialogLayout::AddRadio(QDialog& dialog, QRadioButton* radio, bool startsGroup)
{
    if (startsGroup) {
        RadioGroup group;
        group.buttons = new QButtonGroup(&dialog);
        m_groups.push_back(group);
    }
    RadioGroup& group = m_groups.back();
    group.buttons->addButton(radio, int(group.members.size()));
    group.members.push_back(radio);
}

QWidget* DialogLayout::Control(int id) const
{
    return m_controls.value(id);
}

const DialogLayout::RadioGroup* DialogLayout::GroupStartingAt(int firstId) const
{
    QWidget* first = Control(firstId);
    for (const RadioGroup& group : m_groups)
        if (!group.members.empty() && group.members.front() == first)
            return &group;
    return nullptr;
}

int DialogLayout::RadioIndex(int firstId) const
{
    const RadioGroup* group = GroupStartingAt(firstId);
    if (!group)
        return -1;
    for (size_t i = 0; i < group->members.size(); ++i)
        if (group->members[i]->isChecked())
            return int(i);
    return -1;
}

void DialogLayout::SetRadioIndex(int firstId, int index)
{
    const RadioGroup* group = GroupStartingAt(firstId);
    if (!group)
        return;
    // An exclusive group cannot uncheck its last checked button by itself.
    group->buttons->setExclusive(false);
    for (size_t i = 0; i < group->members.size(); ++i)
        group->members[i]->setChecked(int(i) == index);
    group->buttons->setExclusive(true);
}

std::vector<QRadioButton*> DialogLayout::RadioButtons() const
{
    std::vector<QRadioButton*> buttons;
    for (const RadioGroup& group : m_groups)
        buttons.insert(buttons.end(), group.members.begin(), group.members.end());
    return buttons;
}

int DialogLayout::AddString(int comboId, const QString& text)
{
    auto* combo = ControlAs<QComboBox>(comboId);
    if (!combo)
        return -1;
    int index = combo->count();
    if (m_sortedCombos.contains(comboId)) {
        // Plain case-blind text order: spaces count, so right-aligned numbers sort as numbers.
        index = 0;
        while (index < combo->count() && combo->itemText(index).compare(text, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    combo->insertItem(index, text);
    return index;
}

void DialogLayout::ConnectScroll(const ScrollHandler& handler)
{
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        const int id = it.key();
        if (auto* slider = qobject_cast<QSlider*>(it.value().data())) {
            // actionTriggered comes before the slider takes the new position,
            // so a handler that puts the thumb back is not overridden.
            QObject::connect(slider, &QAbstractSlider::actionTriggered, slider, [=](int action) {
                if (action == QAbstractSlider::SliderNoAction)
                    return;
                if (action == QAbstractSlider::SliderMove && slider->isSliderDown()) {
                    handler(id, ScrollCode::Thumb, slider->sliderPosition());
                    return;
                }
                handler(id, ScrollCode::LineOrPage, slider->sliderPosition());
                handler(id, ScrollCode::EndScroll, slider->sliderPosition());
            });
            QObject::connect(slider, &QAbstractSlider::sliderReleased, slider,
                             [=] { handler(id, ScrollCode::EndScroll, slider->sliderPosition()); });
        } else if (auto* upDown = qobject_cast<UpDownControl*>(it.value().data())) {
            QObject::connect(upDown, &UpDownControl::PositionChanged, upDown,
                             [=](int pos) { handler(id, ScrollCode::Thumb, pos); });
            QObject::connect(upDown, &UpDownControl::ScrollEnded, upDown,
                             [=] { handler(id, ScrollCode::EndScroll, upDown->GetPos()); });
        }
    }
}
