#include "platform/reports/reportpage.h"

QVector<const TReportItem *> TReportPage::ItemsNamed(const QString &Name) const
{
    QVector<const TReportItem *> out;
    for (const auto &item : Items)
        if (item.Name == Name)
            out.append(&item);
    return out;
}

const TReportItem *TReportPage::Item(const QString &Name, int Occurrence) const
{
    const auto named = ItemsNamed(Name);
    return Occurrence >= 0 && Occurrence < named.size() ? named[Occurrence] : nullptr;
}

const TReportItem *TReportPage::FindText(const QString &Text) const
{
    for (const auto &item : Items)
        if (item.Kind == TReportItemKind::Text && item.Text() == Text)
            return &item;
    return nullptr;
}

QStringList TReportPage::Texts() const
{
    QStringList out;
    for (const auto &item : Items)
        if (item.Kind == TReportItemKind::Text)
            out.append(item.Text());
    return out;
}

QVector<const TReportBandPlacement *> TReportPage::BandsNamed(const QString &Name) const
{
    QVector<const TReportBandPlacement *> out;
    for (const auto &band : Bands)
        if (band.Name == Name)
            out.append(&band);
    return out;
}
