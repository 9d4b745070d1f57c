/*
 * Builds the version box from a JSON description held in the resources, which supplies the
 * caption, the icon's name, the text lines and the OK label. All the work happens in the
 * constructor, and the widgets are children of the dialog, which deletes them.
 */
#include "AboutDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ResourceModule.h"
#include "resources/CommandIds.h"

CAboutDlg::CAboutDlg(const ResourceModule& resources, QWidget* parent) : QDialog(parent)
{
    // Text that does not parse gives an empty object, so each lookup below then yields an empty
    // string or array.
    const QJsonObject layout = QJsonDocument::fromJson(resources.LoadResource(ResourceType::Dialog, ids::IDD_ABOUTBOX)).object();
    setWindowTitle(layout.value(QStringLiteral("caption")).toString());

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(QIcon(resources.IconPath(layout.value(QStringLiteral("icon")).toString())).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);

    auto* lines = new QVBoxLayout;
    for (const QJsonValue& line : layout.value(QStringLiteral("lines")).toArray())
        lines->addWidget(new QLabel(line.toString(), this));
    lines->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(layout.value(QStringLiteral("ok")).toString());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    // The stretch of 1 gives spare width to the text column, not to the icon.
    top->addLayout(lines, 1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addWidget(buttons);
    setSizeGripEnabled(false);
}
