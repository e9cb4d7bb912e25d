/*
 * Asks for a start and an end date and prints the agenda's appointments between them. The
 * constructor builds the two date fields, and leaving the start field keeps the end from falling
 * before it. ExecutaRelatorio reads both dates and picks a query and a template by whether they
 * differ, handing the template its data and the callbacks from RegistraEventos. Missing dates and
 * an empty result end the same way: a message, then EAbortSilencioso.
 */
#include "registrations/TfmrFiltroRelCompromissosAgenda.h"
#include "reportengine/base/EventosRelatoriosHelper.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/DataRelatorio.h"
#include "core/herd/DatasRebanho.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "reportengine/ConjuntoDados.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"

#include <QSqlQuery>

// The %p is filled with the formatted start date when the message is shown.
const QString msg_eSemCompromissosAgenda = QStringLiteral("Não há compromissos agendados para o dia %p.");

TfmrFiltroRelCompromissosAgenda::TfmrFiltroRelCompromissosAgenda(QWidget* dono, TvdConnection* conexao)
    : TfvdFormFiltroRelBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fmrFiltroRelCompromissosAgenda"));
    setWindowTitle(QStringLiteral("Listagem dos compromissos da agenda"));
    stOperacaoTela->setText(windowTitle());
    gbPeriodo = new TGroupBox(QStringLiteral(" Defina o período "), vdPanel1 ? vdPanel1 : this);
    gbPeriodo->setObjectName(QStringLiteral("gbPeriodo"));
    gbPeriodo->setGeometry(12, 40, 356, 90);
    // Builds one label and date pair and returns only the date field. The label takes the field as
    // its focus control, so the & shortcut in its text leads to the date.
    auto data = [this](const char* nomeRotulo, const QString& texto, const char* nome, int y) {
        auto* s = new TvdStaticText(texto, gbPeriodo);
        s->setObjectName(QString::fromLatin1(nomeRotulo));
        s->SetvdRequiredField(true);
        s->setGeometry(16, y, 90, 21);
        auto* d = new TvdDate(gbPeriodo);
        d->setObjectName(QString::fromLatin1(nome));
        d->setGeometry(110, y, 110, 21);
        s->SetFocusControl(d);
        return d;
    };
    daInicial = data("stInicial", QStringLiteral("Data &inicial"), "daInicial", 24);
    daFinal = data("stFinal", QStringLiteral("Data &final"), "daFinal", 54);
    // Both fields start on today, so confirming without a change takes the one-day branch.
    daInicial->SetData(QDate::currentDate());
    daFinal->SetData(QDate::currentDate());
    daInicial->OnExit = [this](QObject*) { daInicialExit(); };
}

// Runs when the focus leaves the start date. With 10 to 15 May on screen, typing 20 May as the
// start makes the period 20 to 20 May; a start of 12 May leaves the end alone.
void TfmrFiltroRelCompromissosAgenda::daInicialExit() {
    QDate inicio, fim;
    try {
        inicio = daInicial->GetData();
        fim = daFinal->GetData();
    } catch (...) {
        // A date that cannot be read leaves both fields as they are; the required-field check
        // deals with missing dates later.
        return;
    }
    if (inicio.isValid() && fim.isValid() && inicio > fim) daFinal->SetData(inicio);
}

// Does not report failure through its result: it returns true or throws. The start is checked
// first, so with both dates missing only the start is named and focused.
bool TfmrFiltroRelCompromissosAgenda::ValidaCamposObrigatorios() {
    for (TvdDate* d : {daInicial, daFinal}) {
        if (d->GetData().isValid()) continue;
        ::MensagemErro(QStringLiteral("O campo \"%p\" é obrigatório."),
                       {Traduz(d == daInicial ? QStringLiteral("Data inicial") : QStringLiteral("Data final"))});
        d->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    }
    return true;
}

// Both templates get the same set of callbacks. Each one receives the text by reference and
// changes it in place, and the names must match those written in the templates.
void TfmrFiltroRelCompromissosAgenda::RegistraEventos(TRelatorio& r) const {
    r.RegistraEventoTexto(QStringLiteral("eventoFormataDataCalendario"),
                          [](TComponenteImpresso& c, QString& t) { t = FormataDataCalendarioRelatorio(t, c.Nome()); });
    // These three print a single space in place of whatever text the component held.
    for (const char* branco : {"eventoGetNomeEmpresa", "eventoGetNomeSistema", "eventoTextDataConformeCalendario"})
        r.RegistraEventoTexto(QString::fromLatin1(branco), [](TComponenteImpresso&, QString& t) { t = QStringLiteral(" "); });
    r.RegistraEventoTexto(QStringLiteral("eventoGetTextPagina"), [](TComponenteImpresso&, QString& t) { t.clear(); });
    // The component's own text is both the key and the second argument of the translation.
    r.RegistraEventoTexto(QStringLiteral("eventoGetTraducao"), [](TComponenteImpresso&, QString& t) { t = Traduz(t, t); });
    r.RegistraEvento(QStringLiteral("eventoAlterarLarguraDaColuna"), &TmrEventosRelatorioAgendaHelper::eventoAlterarLarguraDaColuna);
}

void TfmrFiltroRelCompromissosAgenda::ExecutaRelatorio() {
    TfvdFormCustomRelGrafBase::ExecutaRelatorio();
    TCursorEspera espera;
    TvdConnection& c = Base().Conexao();
    const QDate inicio = daInicial->GetData(), fim = daFinal->GetData();
    // The one-day template's section of farm checks prints nothing here.
    QSqlQuery checagens = c.Executa(QStringLiteral("SELECT * FROM emrEmpresa WHERE cdEmpresa = -1"));
    auto qyChecagens = ConjuntoDaConsulta(checagens);
    TvdQuery q(&c);
    // Different dates print the period listing; equal dates print the one-day template, which
    // needs more data sets.
    if (fim != inicio) {
        // The end date goes before the start in this call; swapping them would still compile,
        // since both are QDate.
        mrSQLFirebird.RetornaRelCompromissosAgenda(q, fim, inicio);
        if (!q.IsEmpty()) {
            // The helper query serves to test for rows and to carry the SQL text. The same text is
            // executed again as a QSqlQuery, the type ConjuntoDaConsulta is given here. Joining
            // with line breaks keeps the last word of one line apart from the first of the next.
            QSqlQuery geral = c.Executa(q.SQL().join(QLatin1Char('\n')));
            Base().ImprimePipeline(QStringLiteral("mrAgendaPeriodo.rtm"), ConjuntoDaConsulta(geral),
                                   [this](TRelatorio& r) { RegistraEventos(r); });
            return;
        }
    } else {
        mrSQLFirebird.RetornaCompromissosAgenda(q, inicio);
        if (!q.IsEmpty()) {
            QSqlQuery compromissos = c.Executa(q.SQL().join(QLatin1Char('\n')));
            // The main data set is the emrEmpresa row with code 0, with the chosen day added as a
            // column named Data. The appointments themselves go in separately as Dados2.
            QSqlQuery geral = c.Executa(QStringLiteral("SELECT E.*, ") + mrSQLFirebird.getFormatedDate(inicio) +
                                        QStringLiteral(" AS Data FROM emrEmpresa E WHERE cdEmpresa = 0"));
            auto dadosCompromissos = ConjuntoDaConsulta(compromissos);
            Base().ImprimePipeline(QStringLiteral("mrAgenda.rtm"), ConjuntoDaConsulta(geral), [&](TRelatorio& r) {
                // Dados1 is the empty set built above, defined so that the template still finds a
                // data set under that name.
                r.DefineDados(QStringLiteral("Dados2"), dadosCompromissos);
                r.DefineDados(QStringLiteral("Dados1"), qyChecagens);
                RegistraEventos(r);
            });
            return;
        }
    }
    ::MensagemAtencao(Traduz(msg_eSemCompromissosAgenda), {FormataData(false, inicio)});
    throw EAbortSilencioso();
}
