/*
 * Shows the progress of the backup engine and holds the functions that make a copy, restore one
 * and run the daily backup. Each of them falls back to the main connection, opens a window through
 * criaJanela and gives the engine the callbacks of Retorno, which move the gauge and the labels.
 * Operacao is "C" or "R" during a copy or a restore and empty otherwise, which decides what
 * FecharClick does. The window frees itself on closing, so the functions and callbacks follow it
 * with a QPointer.
 */
#include "maintenance/TfvdFormBackupDiario2002.h"

#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdDataModule.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "core/util/Excecoes.h"
#include "maintenance/MotorBackup.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdPanel.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>

TfvdFormBackupDiario2002::TfvdFormBackupDiario2002(QWidget* parent) : TfvdFormBase2002(parent) {
    setObjectName(QStringLiteral("fvdFormBackupDiario2002"));
    setWindowTitle(QStringLiteral("Aguarde"));
    resize(370, 150);
    // The 30 px on top are the title band that paintEvent fills; FormCreate uses the same four
    // numbers.
    DefineMargensPainel(QMargins(5, 30, 5, 6));

    stTitulo = new QLabel(QStringLiteral("PROGRESSO DE TAREFA"), this);
    stTitulo->setObjectName(QStringLiteral("stTitulo"));
    stTitulo->setGeometry(5, 0, width() - 10, 30);
    stTitulo->setAlignment(Qt::AlignCenter);
    QPalette pt = stTitulo->palette();
    pt.setColor(QPalette::WindowText, Qt::white);
    stTitulo->setPalette(pt);

    lbTitulo = new QLabel(QStringLiteral("Aguarde"), vdPanel1);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setGeometry(12, 8, 336, 18);
    QFont negrito = lbTitulo->font();
    negrito.setBold(true);
    lbTitulo->setFont(negrito);

    gaProgresso = new QProgressBar(vdPanel1);
    gaProgresso->setObjectName(QStringLiteral("gaProgresso"));
    gaProgresso->setTextVisible(false);
    gaProgresso->setGeometry(12, 30, 336, 16);
    gaProgresso->setRange(0, 100);
    gaProgresso->setValue(0);
    QPalette pg = gaProgresso->palette();
    pg.setColor(QPalette::Highlight, CorTColor(vdCores::Destaque));
    gaProgresso->setPalette(pg);

    lbProgresso = new QLabel(QStringLiteral("0,00%"), vdPanel1);
    lbProgresso->setObjectName(QStringLiteral("lbProgresso"));
    lbProgresso->setGeometry(12, 50, 336, 30);
    lbProgresso->setWordWrap(true);
    QPalette pl = lbProgresso->palette();
    pl.setColor(QPalette::WindowText, CorTColor(vdCores::TextoCinza));
    lbProgresso->setPalette(pl);

    btFechar = new TvdBitBtn(vdPanel1);
    btFechar->setObjectName(QStringLiteral("btFechar"));
    btFechar->setFixedSize(91, 26);
    // The panel is 370 - 5 - 5 = 360 wide. The button starts at 257 and ends at 348, level with
    // the right end of the gauge.
    btFechar->move(360 - 91 - 12, 82);
    btFechar->setToolTip(QStringLiteral("Clique aqui para cancelar a operação e fechar a tela"));
    btFechar->setText(QStringLiteral("C&ancelar"));
    btFechar->OnClick = [this] { FecharClick(); };
    // Stays hidden unless MostraFechar is called; the daily backup runs without it.
    btFechar->hide();

    bkBackup.BackupTitle.clear();
    bkBackup.SetBackupMode(TBackupMode::bmAll);
    bkBackup.CompressionLevel = TCompressionLevel::clFastest;
    bkBackup.RestoreMode = TRestoreMode::rmAll;
    // Once Continuar is false the handler both clears the archive's flag and throws, so the stop
    // leaves here as an error with a message and not as a quiet end.
    bkBackup.OnProgress = [this](TvdBackup&, const QString&, int percentual, bool& continuar) {
        gaProgresso->setRange(0, 100);
        gaProgresso->setValue(percentual);
        continuar = Continuar;
        if (!Continuar) throw EvdErro(QStringLiteral("Operação cancelada."));
    };
    bkBackup.OnFileRestored = [this](TvdBackup&, QString& arquivo, QFile&) { ArquivoRestaurado = arquivo; };
    bkBackup.OnNeedDisk = [this](TvdBackup& b, quint16 disco, bool& continuar) {
        // OK or Cancelar whatever the drive: a volume that never comes ends with Cancelar.
        if (MensagemOkCancelar(QStringLiteral("Insira o disco %p e clique em OK para continuar."), {QString::number(disco)}) != 1) {
            continuar = false;
            return;
        }
        // Only a copy writes to the new disk and needs room on it. A restore goes on with
        // continuar as it came.
        if (Operacao == QLatin1String("C")) {
            // Asks again until the disk has at least 32000 free or the user gives up; each change
            // of disk is measured anew.
            for (;;) {
                const qint64 livre = EspacoLivre(ArquivoBackup);
                if (livre >= 32000) {
                    // The next volume may fill what this disk has free, which can differ from disk
                    // to disk.
                    b.MaxSize = livre;
                    return;
                }
                MensagemErro(msgEspacoDisco(), {QFileInfo(ArquivoBackup).absolutePath()});
                if (MensagemOkCancelar(QStringLiteral("Insira o disco %p e clique em OK para continuar."), {QString::number(disco)}) != 1) {
                    continuar = false;
                    return;
                }
            }
        }
    };
}

void TfvdFormBackupDiario2002::FormCreate() {
    TfvdFormBase2002::FormCreate();
    // Undoes the panel's margins: a panel at (5, 30) of 360 x 114 becomes (0, 0) and 370 x 150,
    // the whole window. If the margins in the constructor change, these numbers must change too,
    // or the mask cuts the window.
    const QRect r = vdPanel1->geometry().adjusted(-5, -30, 5, 6);
    QPainterPath caminho;
    caminho.addRoundedRect(QRectF(r), 15, 15);
    setMask(QRegion(caminho.toFillPolygon().toPolygon()));
}

void TfvdFormBackupDiario2002::paintEvent(QPaintEvent* e) {
    TfvdFormBase2002::paintEvent(e);
    QPainter p(this);
    // Painted after the base, so the band lies over its background; stTitulo's white text needs
    // the dark colour behind it.
    p.fillRect(QRect(0, 0, width(), vdPanel1->y()), CorTColor(vdCores::FaixaEscura));
}

void TfvdFormBackupDiario2002::MostraFechar() {
    btFechar->show();
    Atualiza();
}

void TfvdFormBackupDiario2002::FecharClick() {
    // During a run the button only asks the archive to stop at its next progress report.
    if (!Operacao.isEmpty() && btFechar->text() != QLatin1String("&Fechar")) {
        Continuar = false;
        return;
    }
    close();
}

namespace {
// The engine reports each table and index it copies or restores, thousands of lines a run:
// drawing every one held the copy and the restore up for seconds. 25 pictures a second still
// move the gauge smoothly.
constexpr qint64 kIntervaloPinturaMs = 40;
}  // namespace

// Redraws at most once per interval unless agora is set. Reports at 0, 15, 38 and 41 ms draw at 0
// and 41; the first one always draws because the timer is not valid yet. A hidden window costs
// nothing.
void TfvdFormBackupDiario2002::Atualiza(bool agora) {
    if (!isVisible()) return;
    if (!agora && m_ultimaPintura.isValid() && !m_ultimaPintura.hasExpired(kIntervaloPinturaMs)) return;
    // repaint() draws at once, while an update() would wait for an event loop that the running
    // engine holds up.
    repaint();
    // Lets the other windows paint too. User input stays queued, so no click can start another
    // action in the middle of the engine's work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Started after the drawing, so the time it took does not count towards the interval.
    m_ultimaPintura.start();
}

// The callbacks capture a QPointer instead of this: the engine may still call them after the
// window was closed and freed, and then they do nothing.
TRetornoMotorBackup TfvdFormBackupDiario2002::Retorno() {
    QPointer<TfvdFormBackupDiario2002> eu(this);
    TRetornoMotorBackup r;
    r.estado = [eu](const QString& titulo, const QString& progresso) {
        if (!eu) return;
        // An empty text means no change, so the engine can update the title or the progress line
        // alone.
        if (!titulo.isEmpty()) eu->lbTitulo->setText(titulo);
        if (!progresso.isEmpty()) eu->lbProgresso->setText(progresso);
        // a result (its title) shows at once; the progress within a step at the window's pace
        eu->Atualiza(!titulo.isEmpty());
    };
    r.medidor = [eu](int posicao, int maximo) {
        if (!eu) return;
        // A range of 0 to 0 would turn the bar into a busy indicator, so a maximum of 0 becomes 1.
        eu->gaProgresso->setRange(0, qMax(1, maximo));
        eu->gaProgresso->setValue(posicao);
        eu->Atualiza(false);
    };
    // The text of the line is not shown; its arrival only gives the window a chance to redraw.
    r.linha = [eu](const QString&) {
        if (eu) eu->Atualiza(false);
    };
    r.passo = [eu] {
        if (eu) eu->Atualiza();
    };
    // Hiding does not free the window, as closing does. Later reports still update its widgets,
    // and Atualiza skips the drawing.
    r.esconde = [eu] {
        if (eu) eu->hide();
    };
    return r;
}

// Continuar is set again first, or a stop asked for in an earlier run would end this one at its
// first progress report. The archive is unpacked into its own folder: "/dados/a.fbk" goes to
// "/dados".
bool TfvdFormBackupDiario2002::RestauraArquivo(const QString& arquivo) {
    Continuar = true;
    return bkBackup.Restore(arquivo, QFileInfo(arquivo).absolutePath());
}

// Without the :: these two members would call themselves without end.
void TfvdFormBackupDiario2002::ValidaSistemaBanco(TvdConnection& conexao) { ::ValidaSistemaBanco(conexao); }
void TfvdFormBackupDiario2002::ValidaReleaseBanco(TvdConnection& conexao) { ::ValidaReleaseBanco(conexao); }

// The application's connection comes first, then the data module's. The result is null when
// neither exists, and callers have to allow for that; the connection is not theirs to free.
TvdConnection* ConexaoPrincipalBackup() {
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) return c;
    return vdDataModule ? &vdDataModule->ADOConnection() : nullptr;
}

namespace {
TfvdFormBackupDiario2002* criaJanela(QWidget* dono, bool comFechar) {
    auto* janela = new TfvdFormBackupDiario2002(dono);
    // Nobody deletes this window by hand: close() frees it, and a dono that is destroyed earlier
    // takes it along.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->GaranteCriacao();
    if (comFechar) janela->MostraFechar();
    janela->show();
    janela->raise();
    // Gets the window drawn before the engine starts its long work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return janela;
}

// The user or the owner may have closed the window already; the QPointer is null then.
void fechaJanela(QPointer<TfvdFormBackupDiario2002>& janela) {
    if (janela) janela->close();
}

// The run is over, so the button now closes, and the tooltip about cancelling no longer holds.
void terminaComFechar(TfvdFormBackupDiario2002& janela) {
    janela.btFechar->setText(QStringLiteral("&") + Traduz(QStringLiteral("Fechar")));
    janela.btFechar->setToolTip({});
}
}  // namespace

bool CriaCopiaSeguranca(QString& arquivoCopia, const QString& destino, bool limiteDisquete, QWidget* dono, bool compactar,
                        TvdConnection* conexao) {
    if (!conexao) conexao = ConexaoPrincipalBackup();
    if (!conexao) return false;
    QPointer<TfvdFormBackupDiario2002> janela = criaJanela(dono, true);
    janela->ArquivoBackup = destino;
    janela->LimiteDisquete = limiteDisquete;
    janela->Compactar = compactar;
    janela->Operacao = QStringLiteral("C");
    bool ok = false;
    try {
        ok = GeraCopiaSeguranca(*conexao, {destino, limiteDisquete, compactar}, arquivoCopia, janela->Retorno());
    } catch (const std::exception& e) {
        // Closed before the message, so that a progress window that has stopped moving does not
        // stay behind it.
        fechaJanela(janela);
        MensagemErro(MensagemDaExcecao(e));
        return false;
    }
    // The window can be gone by now; the engine's result still counts.
    if (!janela) return ok;
    // With Operacao empty, the next click on the button closes the window instead of asking for a
    // stop.
    janela->Operacao.clear();
    janela->ArquivoCopia = arquivoCopia;
    if (!ok) {
        fechaJanela(janela);
        return false;
    }
    // A finished copy stays on screen until the user closes it.
    terminaComFechar(*janela);
    // The engine may have hidden the window through the esconde callback, so it is brought back
    // for the user to close.
    janela->show();
    return true;
}

bool RestauraCopiaSeguranca(const QString& arquivoBackup, QWidget* dono, TvdConnection* conexao) {
    if (!conexao) conexao = ConexaoPrincipalBackup();
    if (!conexao) return false;
    QPointer<TfvdFormBackupDiario2002> janela = criaJanela(dono, true);
    janela->ArquivoBackup = arquivoBackup;
    janela->Operacao = QStringLiteral("R");
    bool ok = false;
    try {
        ok = RestauraCopiaSegurancaBanco(*conexao, arquivoBackup, janela->Retorno());
    } catch (const std::exception& e) {
        fechaJanela(janela);
        MensagemErro(MensagemDaExcecao(e));
        return false;
    }
    // Unlike a finished copy, a restore does not leave its window on screen: it closes whether the
    // result is true or false.
    if (janela) {
        janela->Operacao.clear();
        terminaComFechar(*janela);
        fechaJanela(janela);
    }
    return ok;
}

void ExecutaBackupDiario(TvdConnection* conexao) {
    if (!conexao) conexao = ConexaoPrincipalBackup();
    if (!conexao) return;
    // No owner and no button, so the user has nothing to click during the daily run.
    QPointer<TfvdFormBackupDiario2002> janela = criaJanela(nullptr, false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor and closes the window on each way out. There is no catch here: an
    // exception from the engine still reaches the caller, after this clean-up. fim refers to
    // janela and is declared after it, so it is destroyed first.
    struct TFim {
        QPointer<TfvdFormBackupDiario2002>& janela;
        ~TFim() {
            QApplication::restoreOverrideCursor();
            fechaJanela(janela);
        }
    } fim{janela};
    ExecutaBackupDiarioBanco(*conexao, QDate::currentDate(), janela->Retorno());
}

MIREL_REGISTRA_FORM(TfvdFormBackupDiario2002);
