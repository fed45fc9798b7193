// The item model of the converter's preview grid: one row per converted entry with its time
// text, its name and its track performer. It reads the converted list when the view paints, so
// long lists stay instant; edits of the name and performer columns go into the entries.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace quillon {

class TConverterCore;

class TConverterGridModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TConverterGridModel(TConverterCore &converter, QObject *parent = nullptr);

  // Column headers; an empty caption hides nothing by itself (the page sets the widths).
  void SetCaptions(const QStringList &captions);
  // After the converted list was rebuilt: rows anew.
  void Refill();
  // After only the time texts changed: column 0 of the rows the grid has.
  void RefreshTimes();
  // After names were changed in rows first to last.
  void RefreshRows(int first, int last);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
  TConverterCore &m_converter;
  QStringList m_captions{QString(), QString(), QString()};
  int m_rows = 0;  // the rows the grid shows; a refresh keeping rows leaves it
};

}  // namespace quillon
