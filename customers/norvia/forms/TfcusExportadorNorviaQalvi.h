#pragma once
// "Exportador Norvia": the sow-herd events of a farm and period written as the nine files the
// Qalvi farm system imports, in three numbered steps (farm, period, folder). The files
// themselves are customers/norvia/ExportacaoQalvi, without a window.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

class QFileSystemModel;
class QTreeView;
class TvdDate;
class TvdEdit;
class TvdSearch;

class TfcusExportadorNorviaQalvi : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfcusExportadorNorviaQalvi(QWidget* parent = nullptr);

    TvdStaticText* stCodGranja = nullptr;
    TvdSearch* seGranja = nullptr;
    TvdStaticText* stDataInicial = nullptr;
    TvdDate* daInicial = nullptr;
    TvdStaticText* stDataFinal = nullptr;
    TvdDate* daFinal = nullptr;
    QTreeView* tvCaminho = nullptr;
    TvdEdit* edCaminho = nullptr;

    QString Pasta() const { return m_pasta; }
    // A folder chosen in the tree (as a click does).
    void SelecionaPasta(const QString& pasta);
    // The whole previous month of `hoje`.
    void DefinePeriodoPadrao(const QDate& hoje);
    // The checks, then the export.
    void btConfirmarClick() override;

protected:
    void FormCreate() override;
    void FormShow() override;
    void ValidaCamposObrigatorios() override;

private:
    void CriaPastaPadrao();
    void Exporta();
    QFileSystemModel* m_pastas = nullptr;
    QString m_pasta;
    QString m_serie;
};
