/*
 * Sets panels side by side and, when the page is too narrow, switches them to the small form from
 * the right until they fit. The size hint asks for all panels at full size.
 */
#include "RibbonCategoryPage.h"

#include "RibbonPanel.h"

namespace {

constexpr int kLeft = 2;

}  // namespace

CRibbonCategoryPage::CRibbonCategoryPage(QWidget* parent) : QWidget(parent) {}

void CRibbonCategoryPage::AddPanel(CRibbonPanel* panel)
{
    panel->setParent(this);
    m_panels.append(panel);
    updateGeometry();
}

QSize CRibbonCategoryPage::sizeHint() const
{
    int width = kLeft;
    int height = 0;
    for (const CRibbonPanel* panel : m_panels) {
        width += panel->WidthFor(CRibbonPanel::Form::Large);
        height = qMax(height, panel->sizeHint().height());
    }
    return {width, height};
}

QSize CRibbonCategoryPage::minimumSizeHint() const
{
    // A minimum width of 0 lets the window become narrower than the panels, which is what makes
    // Arrange() shrink them.
    return {0, sizeHint().height()};
}

void CRibbonCategoryPage::resizeEvent(QResizeEvent*)
{
    Arrange();
}

void CRibbonCategoryPage::Arrange()
{
    QList<CRibbonPanel::Form> forms(m_panels.size(), CRibbonPanel::Form::Large);
    int total = kLeft;
    for (const CRibbonPanel* panel : m_panels)
        total += panel->WidthFor(CRibbonPanel::Form::Large);
    // With panels of 200, 150 and 150 the total is 502. At width 400, savings of 60 each bring it
    // to 442 and then 382, so the first panel stays large.
    for (qsizetype i = m_panels.size() - 1; i >= 0 && total > width(); --i) {
        const int saving = m_panels[i]->WidthFor(CRibbonPanel::Form::Large) - m_panels[i]->WidthFor(CRibbonPanel::Form::Small);
        if (saving <= 0)
            continue;
        forms[i] = CRibbonPanel::Form::Small;
        total -= saving;
    }
    int x = kLeft;
    for (qsizetype i = 0; i < m_panels.size(); ++i) {
        CRibbonPanel* panel = m_panels[i];
        // The form must be set first, since sizeHint() measures the current one.
        panel->SetForm(forms[i]);
        const QSize size = panel->sizeHint();
        panel->setGeometry(x, 0, size.width(), height());
        x += size.width();
    }
}
