#pragma once
// The window base of every report and graph: a filter panel, the print entry and the
// destination of the printed report (the preview or the printer). The printing itself is
// TRelatorioBase's.
#include "reportengine/base/RelatorioBase.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QWidget>
#include <functional>

class TvdConnection;

class TfvdFormCustomRelGrafBase : public QWidget, public IDestinoRelatorio {
    Q_OBJECT
public:
    // Without a connection the application's shared one is used.
    explicit TfvdFormCustomRelGrafBase(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    TRelatorioBase& Base() { return *m_base; }
    QWidget* vdPanel1 = nullptr;  // the filter panel

    // The print buttons' entry: required fields, log line and start time, then ExecutaRelatorio.
    // A refusal already shown ends it silently.
    void Imprime();
    virtual bool ValidaCamposObrigatorios() { return true; }
    // The base refuses the printer when none is installed; subclasses call it first, then query and print.
    virtual void ExecutaRelatorio() { m_base->ExecutaRelatorio(); }

    // IDestinoRelatorio: the preview (modal) and the default printer.
    void Visualiza(const TDocumentoRelatorio& doc, const TGeradorDocumento& regenera) override;
    bool EnviaImpressora(const TDocumentoRelatorio& doc, int copias, bool rascunho) override;
    bool ExisteImpressora() const override;
    bool ImprimePdfSemImpressora() const override { return PdfSemImpressora; }
    // A window whose "Imprimir" writes a PDF file the user names when no printer is installed.
    bool PdfSemImpressora = false;
    // The PDF file of a print without a printer: the export dialog with the PDF kind; empty when cancelled.
    static void DefineEscolhaArquivoPdf(std::function<QString(QWidget* dono, const QString& titulo)> escolhe);

    // Tests and special windows replace how the preview is shown (the default runs it modally).
    std::function<void(TfvdFormPreview2002&)> MostraPreview;
    // Drill-down links of the printed report.
    std::function<void(const TAreaClicavel&)> AoClicarArea;

private:
    std::unique_ptr<TRelatorioBase> m_base;
};

// The plain report window: shows a query's rows through a template.
class TfvdRelSimples : public TfvdFormCustomRelGrafBase {
    Q_OBJECT
public:
    using TfvdFormCustomRelGrafBase::TfvdFormCustomRelGrafBase;
    bool Visualiza(std::shared_ptr<const IConjuntoDados> dados, const QString& arquivoModelo,
                   const std::function<void(TRelatorio&)>& prepara = {});
    using TfvdFormCustomRelGrafBase::Visualiza;
};
