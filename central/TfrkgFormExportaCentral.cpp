/*
 * Lets the user choose what to export and where to, and runs the championship export over the
 * ranking farms. Each show refills the farm list and sets the destination again. ExportaGranjas
 * gathers the choices in a TOpcoesCampeonato and the window's callbacks in a TPassosCampeonato,
 * then hands both to TExportacaoCampeonato. Through the callbacks the run switches the current
 * farm, checks it, asks the user and moves the progress bar. The outcome is left in lbExportacao,
 * and the window stays open for another run.
 */
#include "central/TfrkgFormExportaCentral.h"

#include "central/ExportacaoCampeonato.h"
#include "central/ExportacaoVandorel.h"
#include "central/ExportadorSync.h"
#include "core/app/ComunicacaoParlavo.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/GranjaAtual.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Plataforma.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLChecagensGranja.h"
#include "ui/controls/ArvorePastas.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/forms/TfvdFormPercentual2002.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>

TfrkgFormExportaCentral::TfrkgFormExportaCentral(QWidget* dono) : TfvdFormConfirmarCancelarBase2002(dono) {
    setObjectName(QStringLiteral("frkgFormExportaCentral"));
    setWindowTitle(Traduz(QString::fromUtf8("Exportação de Dados")) + QStringLiteral(" - VANDOREL"));
    if (stOperacaoTela) stOperacaoTela->setText(windowTitle());
    if (btCancelar) btCancelar->setText(QStringLiteral("F&echar"));
    QWidget* p = vdPanel1 ? static_cast<QWidget*>(vdPanel1) : this;
    auto* fundo = new QWidget(p);
    fundo->setGeometry(10, AlturaFaixa + 8, 520, 470);
    auto* layout = new QVBoxLayout(fundo);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* grupo1 = new QGroupBox(Traduz(QStringLiteral("Selecione a(s) granjas que deseja exportar")), fundo);
    auto* l1 = new QVBoxLayout(grupo1);
    vdDBGrid2 = new QTableWidget(0, 2, grupo1);
    vdDBGrid2->setObjectName(QStringLiteral("vdDBGrid2"));
    vdDBGrid2->setHorizontalHeaderLabels({Traduz(QStringLiteral("Granja")), Traduz(QStringLiteral("Exportar?"))});
    vdDBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vdDBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    vdDBGrid2->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    vdDBGrid2->verticalHeader()->hide();
    vdDBGrid2->setMaximumHeight(110);
    l1->addWidget(vdDBGrid2);
    layout->addWidget(grupo1);

    // Modes and destinations sit in separate group boxes because radio buttons exclude each other
    // within one parent; in a single box, choosing a destination would clear the mode.
    auto* grupoModo = new QGroupBox(fundo);
    auto* lm = new QVBoxLayout(grupoModo);
    rbTodos = new QRadioButton(Traduz(QStringLiteral("Desejo exportar TODOS os dados")), grupoModo);
    rbTodos->setObjectName(QStringLiteral("rbTodos"));
    rbAteData = new QRadioButton(Traduz(QString::fromUtf8("Desejo exportar os dados dos últimos meses")), grupoModo);
    rbAteData->setObjectName(QStringLiteral("rbAteData"));
    rbAteData->setChecked(true);
    lm->addWidget(rbTodos);
    lm->addWidget(rbAteData);
    layout->addWidget(grupoModo);

    auto* grupoDestino = new QGroupBox(fundo);
    auto* ld = new QVBoxLayout(grupoDestino);
    rbInternet = new QRadioButton(Traduz(QString::fromUtf8("Vou exportar os dados através da minha internet")), grupoDestino);
    rbInternet->setObjectName(QStringLiteral("rbInternet"));
    rbPasta = new QRadioButton(Traduz(QStringLiteral("Vou exportar os dados para uma pasta do meu computador")), grupoDestino);
    rbPasta->setObjectName(QStringLiteral("rbPasta"));
    rbPasta->setChecked(true);
    trDiretorios = new QTreeView(grupoDestino);
    trDiretorios->setObjectName(QStringLiteral("trDiretorios"));
    // The tree needs its model before the connection to selectionModel() further down, since the
    // selection model comes with it.
    m_pastas = MontaArvorePastas(trDiretorios);
    edDiretorio = new QLineEdit(grupoDestino);
    edDiretorio->setObjectName(QStringLiteral("edDiretorio"));
    edDiretorio->setReadOnly(true);
    ld->addWidget(rbInternet);
    ld->addWidget(rbPasta);
    ld->addWidget(trDiretorios);
    ld->addWidget(edDiretorio);
    layout->addWidget(grupoDestino, 1);

    lbExportacao = new QLabel(fundo);
    lbExportacao->setObjectName(QStringLiteral("lbExportacao"));
    layout->addWidget(lbExportacao);

    connect(trDiretorios->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { trDiretoriosChange(); });
    // Pressing the folder that is already current does not raise currentChanged, so the move to
    // rbPasta is made here as well.
    connect(trDiretorios, &QTreeView::pressed, this, [this] { rbPasta->setChecked(true); });
    resize(540, AlturaFaixa + 8 + 470 + 60);
}

// Gives null instead of throwing when there is no connection. AbreGranjas and ExportaGranjas test
// for it and return quietly.
TvdConnection* TfrkgFormExportaCentral::conexao() const {
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) return c;
    return nullptr;
}

QString TfrkgFormExportaCentral::RetornaDiretorioPadrao() { return PastaTrabalhoExportacao(); }

void TfrkgFormExportaCentral::trDiretoriosChange() {
    rbPasta->setChecked(true);
    // The field itself holds the chosen folder; no member keeps it, and DefineDiretorioDestino
    // reads it back from here.
    edDiretorio->setText(m_pastas->filePath(trDiretorios->currentIndex()));
}

// The standard folder is the answer both when rbPasta is not checked and when it is checked with a
// blank field, so the result does not depend on a folder having been picked.
QString TfrkgFormExportaCentral::DefineDiretorioDestino() const {
    if (rbPasta->isChecked() && !edDiretorio->text().trimmed().isEmpty()) return edDiretorio->text().trimmed();
    return RetornaDiretorioPadrao();
}

// Online, the internet option is selected at each show, replacing an earlier choice of folder.
// Offline, the choice moves to the folder if it was on the internet, so a disabled option does not
// stay selected.
void TfrkgFormExportaCentral::AtualizaOpcaoInternet() {
    const bool internet = Plataforma::ConectadoInternet();
    rbInternet->setEnabled(internet);
    if (internet) rbInternet->setChecked(true);
    else if (rbInternet->isChecked()) rbPasta->setChecked(true);
}

void TfrkgFormExportaCentral::AbreGranjas() {
    vdDBGrid2->setRowCount(0);
    TvdConnection* c = conexao();
    if (!c) return;
    // There is no ORDER BY, so the rows come in whatever order the database returns them.
    QSqlQuery q = c->Executa(QStringLiteral("SELECT DISTINCT cdEmpresa, nmEmpresa, flParticipaRanking FROM emrEmpresa WHERE cdEmpresa > 0"));
    while (q.next()) {
        const int linha = vdDBGrid2->rowCount();
        vdDBGrid2->insertRow(linha);
        vdDBGrid2->setItem(linha, 0, new QTableWidgetItem(q.value(1).toString().trimmed()));
        // Shows the flag as stored. The cells are not read back: the run gets its farms from the
        // database.
        vdDBGrid2->setItem(linha, 1, new QTableWidgetItem(q.value(2).toString().trimmed()));
    }
}

void TfrkgFormExportaCentral::showEvent(QShowEvent* e) {
    TfvdFormConfirmarCancelarBase2002::showEvent(e);
    edDiretorio->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); }"));
    // An exception must not leave a Qt event handler. After the message the window stays usable,
    // and the internet option is still updated below.
    try {
        AbreGranjas();
    } catch (const std::exception& erro) {
        MensagemErro(MensagemDaExcecao(erro));
    }
    AtualizaOpcaoInternet();
}

void TfrkgFormExportaCentral::btConfirmarClick() {
    // The window stays open after a run.
    ExportaGranjas();
}

void TfrkgFormExportaCentral::ExportaGranjas() {
    TvdConnection* c = conexao();
    if (!c) return;
    // Taken before the run because defineEmpresa changes the application's current farm; the run
    // receives it along with the options.
    const TGranjaExportacao atual{vdAplicacao.GetEmpresa(), vdAplicacao.GetNomeEmpresa(), {}, {}};
    // From here on, each way out has to enable the button and restore the cursor once.
    btConfirmar->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lbExportacao->setText(Traduz(QString::fromUtf8("Iniciando Exportação...")));
    // Has both a Qt parent and a unique_ptr. Deleting it through the pointer also removes it from
    // the parent, so it is not deleted twice.
    std::unique_ptr<TfvdFormPercentual2002> progresso(new TfvdFormPercentual2002(this));
    int contador = 1;
    try {
        TOpcoesCampeonato o;
        o.tipo = rbTodos->isChecked() ? QStringLiteral("T") : QStringLiteral("M");
        {
            TvdQuery q(c);
            // A database error here does not stop the export: the release stays blank and the
            // fixed one below takes its place. Other exceptions go to the outer handlers.
            try {
                o.release = mrSQLFirebird.RetornaNumeroRelease(q);
            } catch (const EvdErroBanco&) {
            }
            if (o.release.trimmed().isEmpty()) o.release = QStringLiteral("7.2.5.3");
        }
        o.serie = Parlavo::InstalacaoDoBanco(c).serie;
        // A disabled internet option does not count, even if it is still checked.
        o.internet = rbInternet->isChecked() && rbInternet->isEnabled();
        o.pastaTrabalho = RetornaDiretorioPadrao();
        o.destino = DefineDiretorioDestino();
        o.hoje = QDate::currentDate();
        const int granjas = int(GranjasParticipantesRanking(*c).size());
        progresso->stTitulo->setText(Traduz(QStringLiteral("Exportando dados. Aguarde...")));
        progresso->SetMaximo(PassosCampeonato(granjas));
        progresso->SetPosicao(0);
        TPassosCampeonato passos;
        passos.defineEmpresa = [](const TGranjaExportacao& g) { DefineEmpresaAtual(g.cdEmpresa, g.nmEmpresa); };
        // The farm argument is ignored and the check is passed no farm code, so defineEmpresa must
        // have run for the same farm before this is called.
        passos.inconsistente = [c](const TGranjaExportacao&) {
            TvdQuery q(c);
            const QDate hoje = QDate::currentDate();
            // The limit is the last day of the previous month: on 10 January 2025 it is 31
            // December 2024.
            TmrSQLChecagensGranja::RetornaChecagensGranja(nullptr, q, QDate(hoje.year(), hoje.month(), 1).addDays(-1), true, true);
            // A farm passes only with an open and empty result. A query left inactive counts as
            // inconsistent, so a check that gave no answer is not taken for a good one.
            return !(q.Active() && q.IsEmpty());
        };
        // Only a return of 6 counts as agreement; every other answer refuses.
        passos.enviaAssimMesmo = [](const QString& texto) { return MensagemConfirmacao(texto) == 6; };
        // The progress window first appears with the first title the run sets. This callback and
        // the next hold references to locals, so neither may be called after progresso is reset.
        passos.titulo = [&progresso](const QString& t) {
            progresso->stTitulo->setText(t);
            progresso->show();
        };
        passos.passo = [&progresso, &contador] { progresso->Incrementa(contador); };
        TExportacaoCampeonato run(*c, passos);
        if (run.Executa(o, atual)) {
            lbExportacao->setText(Traduz(QStringLiteral("Exportação finalizada com sucesso")));
            // Closed before the message so that it does not stay on screen behind it.
            progresso.reset();
            MensagemAtencao(lbExportacao->text());
        } else if (run.ParouEmInconsistencias()) {
            lbExportacao->setText(Traduz(QString::fromUtf8("A exportação não foi gerada por apresentar inconsistências nos dados")));
        } else {
            // The run neither finished nor stopped on inconsistencies, so the "Iniciando" text is
            // removed and nothing is reported.
            lbExportacao->clear();
        }
    } catch (const EAbortSilencioso&) {
        // A silent abort changes just the label, without a message, and goes on to the common
        // clean-up at the end.
        lbExportacao->setText(Traduz(QString::fromUtf8("Problemas na exportação. O arquivo de exportação não foi criado."),
                                     QStringLiteral("uvdConst_msg_cProblemaExportacao")));
    } catch (const std::exception& erro) {
        lbExportacao->setText(Traduz(QString::fromUtf8("Problemas na exportação. O arquivo de exportação não foi criado."),
                                     QStringLiteral("uvdConst_msg_cProblemaExportacao")));
        // The clean-up is done here, before the message, so the user does not answer it under the
        // wait cursor. The return then matters: override cursors are stacked, and the common
        // ending would take off a second one.
        progresso.reset();
        QApplication::restoreOverrideCursor();
        btConfirmar->setEnabled(true);
        MensagemErro(MensagemDaExcecao(erro));
        return;
    }
    // Reached after success, refusal and silent abort. After a success the pointer is already
    // empty and this reset does nothing.
    progresso.reset();
    QApplication::restoreOverrideCursor();
    btConfirmar->setEnabled(true);
}
