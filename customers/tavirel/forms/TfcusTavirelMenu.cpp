/*
 * Ties the export of the weekly indicator files to the window's life: showing it works out the
 * unit code, and the first close event runs the export before the base class handles the event.
 * The export works the code out again, because the serial may only be readable once the database
 * is connected. Its failures end in a message, so closing goes on.
 */
#include "customers/tavirel/forms/TfcusTavirelMenu.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "customers/tavirel/IndicadoresTavirel.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/TfvdFormPercentual2002.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSqlQuery>

TfcusTavirelMenu::TfcusTavirelMenu(QWidget* dono) : TfmrMenu(dono) {}

void TfcusTavirelMenu::atualizaCodigoUnidade() {
    QString serie = OnSerieInstalacao ? OnSerieInstalacao() : QString();
    if (serie.trimmed().isEmpty()) {
        // the serial the registration stored in the database
        TvdConnection* c = Conexao();
        if (c && c->Connected()) {
            try {
                QSqlQuery q = c->Executa(QStringLiteral("SELECT FIRST 1 nuSerie FROM emrConfig"), QStringLiteral("Tavirel serie"));
                if (q.next()) serie = q.value(0).toString();
            } catch (const std::exception&) {
                // A failed read counts as no serial, so the lookup below still runs and the window
                // still opens.
                serie.clear();
            }
        }
    }
    m_unidade = CodigoUnidadeTavirel(serie, SeriesUnidadesTavirel());
}

void TfcusTavirelMenu::showEvent(QShowEvent* e) {
    TfmrMenu::showEvent(e);
    atualizaCodigoUnidade();
}

void TfcusTavirelMenu::GeraArquivosTavirel() {
    TvdConnection* c = Conexao();
    // nothing to read before a farm was entered
    if (!c || !c->Connected() || LoginPendente() || vdAplicacao.GetEmpresa().trimmed().isEmpty()) return;
    const QString pasta = PastaTavirel();
    if (!QDir(pasta).exists()) {
        MensagemAtencao(QStringLiteral("O diretório\r\n") + QDir::toNativeSeparators(pasta) +
                        QStringLiteral("\r\nnão existe, os arquivos não serão gerados."));
        return;
    }
    atualizaCodigoUnidade();
    QPointer<TfvdFormPercentual2002> progresso = new TfvdFormPercentual2002(this);
    const QString titulo = Traduz(QStringLiteral("Exportando os dados para o sistema Tavirel"));
    progresso->setWindowTitle(titulo);
    progresso->stTitulo->setText(titulo);
    progresso->SetMaximo(6);
    progresso->show();
    try {
        // Lives only inside the try block, so the wait cursor object is gone before the catch
        // shows its message.
        TCursorEspera espera;
        ::GeraArquivosTavirel(*c, pasta, m_unidade, QDate::currentDate(), [&](int posicao) {
            // The window is a child of the menu and could be destroyed during the export; the
            // QPointer then turns null and the step is skipped.
            if (progresso) progresso->SetPosicao(posicao);
        });
    } catch (const std::exception& e) {
        // the files already written stay; the program closes all the same
        delete progresso;
        MensagemErro(MensagemDaExcecao(e));
        return;
    }
    delete progresso;
}

void TfcusTavirelMenu::closeEvent(QCloseEvent* e) {
    if (!m_gerados) {
        // Set before the export, so a further close event, even one arriving while the export's
        // windows are up, does not start it again.
        m_gerados = true;
        GeraArquivosTavirel();
    }
    TfmrMenu::closeEvent(e);
}
