#pragma once
// "Exportador Osmarin": the monthly indicator line of the current farm for the customer Osmarin,
// written as a text file or a spreadsheet in the folder chosen. The line itself is
// customers/osmarin/ExportacaoOsmarin, without a window.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <QDate>
#include <functional>

class QComboBox;
class QFileSystemModel;
class QTreeView;
class TvdEdit;
class TvdRadioGroup;

class TfmrExportadorOsmarin : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfmrExportadorOsmarin(QWidget* parent = nullptr);

    QComboBox* cbFiltroMes = nullptr;
    TvdEdit* edFiltroAno = nullptr;
    TvdEdit* edNomeCriador = nullptr;
    TvdRadioGroup* rgTipoArquivoExpo = nullptr;
    QTreeView* tvCaminho = nullptr;
    TvdEdit* edCaminho = nullptr;

    // The day the window takes as today (tests set it).
    QDate Hoje() const { return m_hoje.isValid() ? m_hoje : QDate::currentDate(); }
    void SetHoje(const QDate& d) { m_hoje = d; }
    QString Extensao() const { return m_extensao; }
    QString Pasta() const { return m_pasta; }
    // A folder chosen in the tree (as a click does): edCaminho shows the file's full name.
    void SelecionaPasta(const QString& pasta);
    // The month of the list and the year as typed, then the file (no checks; the window stays open).
    void btConfirmarClick() override;
    void Exporta();

protected:
    void FormShow() override;

private:
    QFileSystemModel* m_pastas = nullptr;
    QString m_pasta, m_extensao = QStringLiteral("txt");
    QDate m_hoje;
};
