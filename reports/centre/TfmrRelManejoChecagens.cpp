// The data-consistency page's settings: loaded over the defaults, stored on leaving.
#include "reports/centre/ChecagensRelManejo.h"
#include "reports/centre/TfmrRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/DataRelatorio.h"
#include "core/text/Traduz.h"
#include "data/herd/ProgressoDados.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLChecagensGranja.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/base/EventosRelatoriosHelper.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"

#include <QAbstractButton>
#include <QSqlQuery>
#include <QStackedWidget>

namespace {
// Rows are matched to settings by position: row i fills mark i, and its days are read only when
// the row has an edit and i is below kLimites. A short list leaves the remaining entries as the
// struct builds them.
TChecagensGranja lePagina(const QList<TfmrRelManejo::TLinhaChecagem>& linhas) {
    TChecagensGranja c;
    for (int i = 0; i < linhas.size() && i < TChecagensGranja::kMarcas; ++i) {
        c.marcas[i] = linhas[i].marca->Checked();
        // Text that is not a whole number, an empty one included, reads as 0, and a negative
        // number is raised to 0, so "-5" is stored as 0.
        if (linhas[i].dias && i < TChecagensGranja::kLimites) c.dias[i] = qMax(0, linhas[i].dias->text().trimmed().toInt());
    }
    return c;
}
// Marks on and off with days 7 and 30 give "SN;7;30". The semicolon keeps 1 and 23 from reading
// the same as 12 and 3.
QString assinatura(const TChecagensGranja& c) {
    QString s;
    for (bool m : c.marcas) s += m ? QLatin1Char('S') : QLatin1Char('N');
    for (int d : c.dias) s += QLatin1Char(';') + QString::number(d);
    return s;
}
}  // namespace

void TfmrRelManejo::CarregaChecagens() {
    // The loops below index the rows up to kMarcas without asking again, so a page not fully built
    // is left alone.
    if (LinhasChecagem.size() < TChecagensGranja::kMarcas) return;
    // The check captions once more by their own keys (a language file may word them per window).
    static const char* const chaves[] = {"FMRAGENDA_STMARRAS",      "FMRAGENDA_STVAZIAS",     "FMRAGENDA_STGESTANTES",
                                         "FMRAGENDA_STLACTANTES",   "FMRAGENDA_STDESCARTADAS", "FMRAGENDA_STDESCARTADOS",
                                         "FMRINFOGRANJAMULT_STREPRODUTORESPARADOS", "FMRAGENDA_STLOTES"};
    // The key table is indexed by the same i, so a larger kLimites needs more keys in it, in row
    // order.
    for (int i = 0; i < TChecagensGranja::kLimites; ++i)
        LinhasChecagem[i].marca->SetCaption(Traduz(LinhasChecagem[i].marca->Caption(), QString::fromLatin1(chaves[i])));
    // The defaults go in first and the stored values are read over them. If that read throws, the
    // error is only logged and the page still opens with what c holds.
    TChecagensGranja c = PadroesChecagens(ContextoGranja);
    try {
        LeChecagensGranja(Base().Conexao(), ContextoGranja.cdEmpresa.toInt(), c);
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("fmrRelManejo: ") + MensagemDaExcecao(e));
    }
    for (int i = 0; i < TChecagensGranja::kMarcas; ++i) {
        LinhasChecagem[i].marca->SetChecked(c.marcas[i]);
        if (LinhasChecagem[i].dias && i < TChecagensGranja::kLimites) LinhasChecagem[i].dias->setText(QString::number(c.dias[i]));
    }
    // The signature is taken from the controls, not from c, because GravaChecagens compares
    // against the same kind of reading. A value that changes on its way through the edit is then
    // not mistaken for a user's change.
    m_checagensLidas = assinatura(lePagina(LinhasChecagem));
    ConfiguraTelaChecagens();
}

void TfmrRelManejo::ConfiguraTelaChecagens() {
    QWidget* pagina = vdPageControl1->findChild<QWidget*>(QStringLiteral("tabCheck"));
    if (!pagina || LinhasChecagem.size() < TChecagensGranja::kMarcas) return;
    auto* btMatrizes = pagina->findChild<QAbstractButton*>(QStringLiteral("btChecagem0"));
    auto* btReprodutor = pagina->findChild<QAbstractButton*>(QStringLiteral("btChecagem1"));
    auto* btLotes = pagina->findChild<QAbstractButton*>(QStringLiteral("btChecagem2"));
    const QString sps = ContextoGranja.flSPS;
    // Only these three values of flSPS show the sow and boar checks; any other value leaves the
    // lots alone on the page.
    const bool animais = sps == QLatin1String("C") || sps == QLatin1String("D") || sps == QLatin1String("U");
    for (QAbstractButton* b : {btMatrizes, btReprodutor})
        if (b) b->setVisible(animais);
    if (animais) {
        // These two rows are used without a null test on dias, so both must keep a days edit if
        // the rows are ever reordered.
        for (int i : {1, 3}) {
            LinhasChecagem[i].marca->setEnabled(true);
            LinhasChecagem[i].dias->setEnabled(true);
        }
        gbChecaLotes->setEnabled(true);
        // A click, rather than a direct page change, runs whatever is connected to the button, as
        // when the user presses it.
        if (btMatrizes) btMatrizes->click();
    } else {
        gbChecaMatrizes->hide();
        gbChecaMachos->hide();
        if (btLotes) btLotes->click();
    }
}

// Answers from what is ticked on screen now, stored or not.
bool TfmrRelManejo::TemChecagemMarcada() { return lePagina(LinhasChecagem).algumaMarcada(); }

void TfmrRelManejo::GravaChecagens() {
    if (LinhasChecagem.size() < TChecagensGranja::kMarcas) return;
    const TChecagensGranja c = lePagina(LinhasChecagem);
    // Unchanged settings are not written again (the window closes often).
    if (assinatura(c) == m_checagensLidas) return;
    try {
        GravaChecagensGranja(Base().Conexao(), ContextoGranja.cdEmpresa.toInt(), c);
        // The signature moves on only after the write succeeds, so a failed save is tried again
        // the next time.
        m_checagensLidas = assinatura(c);
    } catch (const std::exception& e) {
        // The error is shown but not passed on: the caller carries on, and the settings stored
        // before remain.
        MensagemErro(MensagemDaExcecao(e));
    }
}

// ---------------------------------------------------------------- the report

QString MensagemNenhumaChecagemMarcada() { return QStringLiteral("Ao menos uma opção deve ser marcada para o relatório."); }
QString MensagemChecagensEmDia() { return QStringLiteral("As verificações da granja estão em dia."); }

void TfmrRelManejo::ImprimeInconsistencias() {
    if (!TemChecagemMarcada()) {
        MensagemErro(MensagemNenhumaChecagemMarcada());
        // The message has already been shown; the exception only ends the launch.
        throw EAbortSilencioso();
    }
    // The checks read the stored settings: what the page shows is stored first.
    GravaChecagens();
    TvdConnection& c = Base().Conexao();
    // Declared outside the block below because its rows are still needed after the progress window
    // is gone.
    TvdQuery checagens(&c);
    {
        // The block's end destroys the progress window, so it is gone before the message or the
        // preview opens.
        TJanelaAguarde aguarde(this, Traduz(QStringLiteral("Montando o relatório")), 21);
        int passo = 0;
        TProgressoDados progresso;
        // The callback holds aguarde and passo by reference, so it must not outlive this block.
        progresso.avanca = [&] {
            aguarde.Posicao(++passo);
            return true;
        };
        TmrSQLChecagensGranja::RetornaChecagensGranja(&progresso, checagens, QDate::currentDate(), false, true);
    }
    if (checagens.IsEmpty()) {
        MensagemAtencao(MensagemChecagensEmDia());
        throw EAbortSilencioso();
    }
    auto dadosChecagens = ConjuntoDaConsulta(checagens);
    // The second data set needs the table's columns but no rows of its own, hence a code that
    // ordinary farms do not carry.
    QSqlQuery compromissos = c.Executa(QStringLiteral("SELECT * FROM emrEmpresa WHERE cdEmpresa = -1"));
    auto dadosCompromissos = ConjuntoDaConsulta(compromissos);
    QSqlQuery geral = c.Executa(QStringLiteral("SELECT emrEmpresa.*, ") + mrSQLFirebird.getFormatedDate(QDate::currentDate()) +
                                QStringLiteral(" AS Data FROM emrEmpresa WHERE cdEmpresa = 0"));
    Base().ImprimePipeline(QStringLiteral("mrAgenda.rtm"), ConjuntoDaConsulta(geral), [&](TRelatorio& r) {
        r.DefineDados(QStringLiteral("Dados1"), dadosChecagens);
        r.DefineDados(QStringLiteral("Dados2"), dadosCompromissos);
        r.RegistraEventoTexto(QStringLiteral("eventoFormataDataCalendario"),
                              [](TComponenteImpresso& comp, QString& t) { t = FormataDataCalendarioRelatorio(t, comp.Nome()); });
        r.RegistraEvento(QStringLiteral("eventoAlterarLarguraDaColuna"), &TmrEventosRelatorioAgendaHelper::eventoAlterarLarguraDaColuna);
    });
}
