#pragma once
// "EXPORTAÇÃO DE DADOS 2.3": Norvia's survey of the current farm's herd indicators over a
// period, previewed as one page in the layout of the farm's production system and saved to a
// file from the preview (TfmrFormPreviewExportador). The figures are TEnqueteNorvia's.
#include "ui/forms/TfvdFormFiltroRelBase2002.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <memory>

class QCheckBox;
class TfvdFormExportRel;
class TEnqueteNorvia;
class TvdDate;
class TvdEdit;
class TvdLabel;
class TvdSearch;
class TvdStaticText;

// The preview while the survey window is open: the export button saves the report to a file
// through the export dialog and says how it went.
class TfmrFormPreviewExportador : public TfvdFormPreview2002 {
    Q_OBJECT
public:
    TfmrFormPreviewExportador(const TDocumentoRelatorio& doc, std::function<TDocumentoRelatorio(const QString&)> regenera,
                              QWidget* dono = nullptr);
    // The export dialog; a cancelled dialog writes and says nothing.
    void spExportSaveClick();
    // The export to the chosen file and kind: "Arquivo salvo com sucesso!" or the reason it failed.
    bool Exporta(const QString& caminho, TTipoExportacao tipo);

    // Tests answer the dialog (return false to cancel).
    std::function<bool(TfvdFormExportRel&)> ExecutaDialogo;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::function<TDocumentoRelatorio(const QString&)> m_regenera;
};

class TfmrFormExportador : public TfvdFormFiltroRelBase2002 {
    Q_OBJECT
public:
    explicit TfmrFormExportador(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    ~TfmrFormExportador() override;

    TvdEdit* edIntegrado = nullptr;
    TvdDate* daInicial = nullptr;
    TvdDate* daFinal = nullptr;
    TvdSearch* seGranja = nullptr;
    TvdStaticText* stDataInicial = nullptr;
    TvdStaticText* stDataFinal = nullptr;
    TvdStaticText* stGranja = nullptr;
    TvdLabel* lbAviso = nullptr;
    QCheckBox* ckLegendas = nullptr;

    void SetCodigoGranja(const QString& codigo) { m_granja = codigo; }
    void SetNumeroSerie(const QString& serie) { m_serie = serie; }
    const QString& CodigoGranja() const { return m_granja; }
    const QString& NumeroSerie() const { return m_serie; }

    bool ValidaCamposObrigatorios() override;
    // The preparation and preview; false when the progress was cancelled.
    void ExecutaRelatorio() override;
    bool Visualiza();
    // The preview of the report: TfmrFormPreviewExportador.
    void Visualiza(const TDocumentoRelatorio& doc, const TGeradorDocumento& regenera) override;
    // Writes the producer's name and the covering settings, then closes.
    void btCancelarClick();
    // The layout chosen by the farm's production system ("D": SPD).
    bool LayoutSPD() const;
    // The last report prepared (tests read it).
    std::shared_ptr<TRelatorio> UltimoRelatorio() const { return m_relatorio; }

    // Tests and special windows replace how the survey's preview is shown (default: modal).
    std::function<void(TfmrFormPreviewExportador&)> MostraPreviewExportador;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void produtorDaGranja();

    QString m_granja, m_serie;
    std::unique_ptr<TEnqueteNorvia> m_enquete;
    std::shared_ptr<TRelatorio> m_relatorio;
};
