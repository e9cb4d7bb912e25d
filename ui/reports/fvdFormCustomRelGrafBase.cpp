/*
 * Ties a report window to its TRelatorioBase: the window owns that object and registers itself as
 * its destination, so the finished document comes back here to be previewed or printed. Imprime
 * checks the required fields, stores the filter text, opens the print run and hands over to
 * ExecutaRelatorio. Without a printer, a window with PdfSemImpressora set writes a PDF instead, to
 * a path chosen in the export dialog or by a replaceable function.
 */
#include "ui/reports/fvdFormCustomRelGrafBase.h"

#include "reportengine/Pintor.h"
#include "reportengine/Exportacao.h"
#include "ui/reports/DescricaoFiltro.h"
#include "ui/reports/fvdFormExportRel.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

// Prefers the caller's connection, then the application's shared one. It runs in the constructor's
// initialiser list, so with neither available the exception leaves before the window exists.
static TvdConnection& conexaoDe(TvdConnection* c) {
    if (c) return *c;
    if (!vdAplicacao.GetADOConnection()) throw EvdErro(QStringLiteral("Não há conexão com o banco de dados."));
    return *vdAplicacao.GetADOConnection();
}

TfvdFormCustomRelGrafBase::TfvdFormCustomRelGrafBase(QWidget* dono, TvdConnection* conexao)
    : QWidget(dono), m_base(std::make_unique<TRelatorioBase>(conexaoDe(conexao))) {
    m_base->SetDestinoRelatorio(this);
    vdPanel1 = new QWidget(this);
    vdPanel1->setObjectName(QStringLiteral("vdPanel1"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(vdPanel1);
    try {
        m_base->CarregaConfigRelGraf();
    } catch (const EvdErro&) {
        // Without the settings table the defaults serve (colour, palette 0).
    }
}

void TfvdFormCustomRelGrafBase::Imprime() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on each way out of Imprime, the early return and both catch blocks
    // included.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    try {
        if (!ValidaCamposObrigatorios()) return;
        m_base->DescricaoFiltro = DescricaoFiltro(vdPanel1);
        m_base->IniciaImpressao(objectName());
        ExecutaRelatorio();
    } catch (const EAbortSilencioso&) {
    } catch (const std::exception& e) {
        // A missing template or a failing query: the user sees why, the window stays usable.
        MensagemErro(MensagemDaExcecao(e));
    }
}

void TfvdFormCustomRelGrafBase::Visualiza(const TDocumentoRelatorio& doc, const TGeradorDocumento& regenera) {
    TfvdFormPreview2002 preview(doc, regenera, this);
    // The callback is copied before the preview is shown, so links work from the first click. The
    // preview lives on this stack frame: a MostraPreview replacement must not keep the reference
    // after it returns.
    preview.AoClicarArea = AoClicarArea;
    if (MostraPreview) MostraPreview(preview);
    else preview.exec();
}

namespace {
std::function<QString(QWidget*, const QString&)>& escolhaArquivoPdf() {
    static std::function<QString(QWidget*, const QString&)> escolhe;
    return escolhe;
}

QString EscolheArquivoPdf(QWidget* dono, const QString& titulo) {
    // A function set through DefineEscolhaArquivoPdf replaces the dialog altogether, and its empty
    // result also means cancelled.
    if (escolhaArquivoPdf()) return escolhaArquivoPdf()(dono, titulo);
    TfvdFormExportRel dialogo(1, dono);
    dialogo.setWindowTitle(QStringLiteral("Imprimir em arquivo PDF"));
    dialogo.SetTipoExportacao(TTipoExportacao::Pdf);
    // no printer: the print goes to a PDF, the one kind offered
    for (QRadioButton* r : {dialogo.rbExcel, dialogo.rbWord, dialogo.rbHTML}) r->setEnabled(false);
    QString nome = titulo.trimmed();
    // Drops characters that do not belong in a file name: "Custos 01/2024: Lote" becomes "Custos
    // 012024 Lote". A title with nothing left falls back to "Relatorio".
    nome.remove(QRegularExpression(QStringLiteral("[\"./:<>?\\\\|*]")));
    dialogo.SetNomeArquivo(nome.isEmpty() ? QStringLiteral("Relatorio") : nome);
    if (dialogo.exec() != QDialog::Accepted) return {};
    return dialogo.ArquivoExportacao();
}
}  // namespace

void TfvdFormCustomRelGrafBase::DefineEscolhaArquivoPdf(std::function<QString(QWidget*, const QString&)> escolhe) {
    escolhaArquivoPdf() = std::move(escolhe);
}

bool TfvdFormCustomRelGrafBase::EnviaImpressora(const TDocumentoRelatorio& doc, int copias, bool rascunho) {
    if (PdfSemImpressora && !ExisteImpressora()) {
        const QString arquivo = EscolheArquivoPdf(this, doc.titulo);
        // An empty path means the user cancelled, reported as not printed.
        if (arquivo.isEmpty()) return false;
        return ExportaRelatorioComAviso(doc, arquivo, TTipoExportacao::Pdf, false);
    }
    QPrinter impressora(rascunho ? QPrinter::ScreenResolution : QPrinter::HighResolution);
    // A count of 0 or less still prints one copy.
    impressora.setCopyCount(std::max(1, copias));
    impressora.setDocName(doc.titulo);
    return ImprimeDocumento(doc, impressora);
}

// Looks at the default printer alone, the one a newly made QPrinter in EnviaImpressora goes to.
bool TfvdFormCustomRelGrafBase::ExisteImpressora() const { return !QPrinterInfo::defaultPrinter().isNull(); }

bool TfvdRelSimples::Visualiza(std::shared_ptr<const IConjuntoDados> dados, const QString& arquivoModelo,
                               const std::function<void(TRelatorio&)>& prepara) {
    Base().Destino = QStringLiteral("Screen");
    return Base().ImprimeDataSet(std::move(dados), arquivoModelo, prepara);
}
