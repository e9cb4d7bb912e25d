/*
 * Shows the progress of an import that runs in the window's own thread and carries Cancelar to it.
 * ImportaCadastrosCentralSeHouver finds the file, opens the window and calls ImportaArquivo, which
 * gives the importer a callback. Each callback updates the gauge and returns Continuar.
 * btCancelarClick just clears that flag, so the importer learns of it at its next callback.
 */
#include "central/TfmrImportaCadastrosCentral.h"

#include "core/util/Excecoes.h"
#include "data/herd/CadastrosCentral.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/TfvdFormPercentual2002.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <memory>

TfmrImportaCadastrosCentral::TfmrImportaCadastrosCentral(QWidget* dono) : TfvdFormConfirmarCancelarBase2002(dono) {
    setObjectName(QStringLiteral("fmrImportaCadastrosCentral"));
    setWindowTitle(QStringLiteral("Importação de dados do VANDOREL CENTRAL"));
    if (stOperacaoTela) stOperacaoTela->setText(QStringLiteral("Importando dados"));
    // only Cancelar: the import starts by itself
    if (btConfirmar) btConfirmar->hide();
    if (stConfirmar) stConfirmar->hide();
    QWidget* p = vdPanel1 ? static_cast<QWidget*>(vdPanel1) : this;
    constexpr int esquerda = 20, largura = 360;
    lbTabela = new QLabel(QStringLiteral("TABELA"), p);
    lbTabela->setObjectName(QStringLiteral("lbTabela"));
    lbTabela->setGeometry(esquerda, AlturaFaixa + 16, largura - 80, 20);
    lbPercentual = new QLabel(QStringLiteral("0,00%"), p);
    lbPercentual->setObjectName(QStringLiteral("lbPercentual"));
    lbPercentual->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbPercentual->setGeometry(esquerda + largura - 80, AlturaFaixa + 16, 80, 20);
    Gauge = new QProgressBar(p);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setTextVisible(false);
    Gauge->setRange(0, TotalPassos);
    Gauge->setValue(0);
    Gauge->setGeometry(esquerda, AlturaFaixa + 40, largura, 20);
    Animacao = new QProgressBar(p);
    Animacao->setObjectName(QStringLiteral("Animacao"));
    Animacao->setTextVisible(false);
    // An equal minimum and maximum of 0 puts a QProgressBar in its busy state, with no percentage.
    Animacao->setRange(0, 0);
    Animacao->setGeometry(esquerda, AlturaFaixa + 68, largura, 10);
    resize(largura + 2 * esquerda, 180);
}

void TfmrImportaCadastrosCentral::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    // the base puts the caption in the strip as the window is first shown
    stOperacaoTela->setText(QStringLiteral("Importando dados"));
}

void TfmrImportaCadastrosCentral::btCancelarClick() {
    TfvdFormConfirmarCancelarBase2002::btCancelarClick();
    Continuar = false;
}

void TfmrImportaCadastrosCentral::MostraProgresso(int passo) {
    // the opening steps and one per section can pass the gauge's 15: it stops full
    const int feito = qMin(passo, TotalPassos);
    // With 15 steps, step 3 shows 20 per cent, and step 17 is held at 15 and shows 100.
    Gauge->setValue(passo == 0 ? 0 : feito);
    lbPercentual->setText(TfvdFormPercentual2002::TextoPercentual(feito, TotalPassos));
}

void TfmrImportaCadastrosCentral::AvancaPasso(int passo, const QString& cabecalho) {
    // Drops the first and the last character of the heading: "[ABC]" becomes "ABC". A heading of
    // three characters or fewer leaves the label empty.
    lbTabela->setText(cabecalho.size() > 3 ? cabecalho.mid(1, cabecalho.size() - 2) : QString());
    Passo = passo;
    MostraProgresso(passo);
    repaint();
    // Cancelar is read between steps
    QCoreApplication::processEvents();
}

void TfmrImportaCadastrosCentral::ImportaArquivo(TvdConnection& conexao, const QString& arquivo, const QString& nmIntegradora) {
    // Reset at each start, so a Cancelar from an earlier import does not stop this one.
    Continuar = true;
    Passo = 0;
    Gauge->setRange(0, TotalPassos);
    TImportacaoCadastrosCentral importacao(conexao, mrSQLFirebird, arquivo, nmIntegradora);
    importacao.DefineAvanco([this](int passo, const QString& cabecalho) {
        // Step 0 puts the display back to its start and skips AvancaPasso, so no events are
        // processed here. The callback captures this, which is fine because the importer is local
        // and ends before the window does.
        if (passo == 0) {
            lbTabela->clear();
            MostraProgresso(0);
            repaint();
            return Continuar;
        }
        AvancaPasso(passo, cabecalho);
        return Continuar;
    });
    importacao.Importa();
}

void ImportaCadastrosCentralSeHouver(TvdConnection& conexao, const QString& nmIntegradora, QWidget* dono) {
    const QString arquivo = ArquivoCadastrosCentral();
    if (!QFile::exists(arquivo)) return;
    // The unique_ptr frees the window also when the import throws, while the exception goes on to
    // the caller.
    auto janela = std::make_unique<TfmrImportaCadastrosCentral>(dono);
    janela->show();
    // The event loop has no turn before the import begins, so the window is painted here.
    janela->repaint();
    janela->ImportaArquivo(conexao, arquivo, nmIntegradora);
}
