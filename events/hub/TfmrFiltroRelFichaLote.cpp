/*
 * Asks for a lot and the kind of card, and prints the lot card. The constructor lays out the
 * controls; the first show fills the lot search for the phase and restores the saved options, so
 * Fase and LotePreSelecionado must be set before it. ExecutaRelatorio gathers the data in separate
 * queries, copies them to named data sets and hands them to the print together with the events
 * from RegistraEventos, which set texts, colours and visibility. Closing the window saves the
 * options for the next time.
 */
#include "events/hub/TfmrFiltroRelFichaLote.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/CoresMeta.h"
#include "core/herd/DataRelatorio.h"
#include "core/herd/Fases.h"
#include "core/herd/GranjaAtual.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Ini.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLPlanilhaTrabalho.h"
#include "data/reports/mrSQLCartaoLote.h"
#include "data/reports/mrSQLDesempenhoLote.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormBase2002.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/main/fmrMenu.h"
#include "ui/util/FormHelpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QSqlQuery>
#include <QVariant>

const QString kMsgLoteVazioFicha = QStringLiteral("Não há entrada de leitões no lote \"%p\". O lote está vazio.");

namespace {
// FormShow reads the options from this section and FormCloseQuery writes them, so a key renamed in
// one must be renamed in the other.
const QString kIni = QStringLiteral("Sistema");
const QString kSecao = QStringLiteral("TelaFiltroFichaLote");

QString sn(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }
}  // namespace

// The goal's code is the phase times ten plus the index, so phase 4 starts at 40; an index of 10
// or more would run into the next phase. For daily gain and exit weight a high value is good. For
// the other indices it is bad, and the two colours are passed in swapped order.
int CorIndiceFichaLote(TIndiceFichaLote indice, int fase, double valor) {
    const int acima = RetornaCorTipoConfig(ContextoGranja.CorAcimaMeta), abaixo = RetornaCorTipoConfig(ContextoGranja.CorAbaixoMeta);
    const int tipo = fase * 10 + int(indice);
    const bool maiorMelhor = indice == TIndiceFichaLote::GPD || indice == TIndiceFichaLote::PesoSaida;
    return maiorMelhor ? RetornaCorMetaConfig(tipo, acima, abaixo, valor) : RetornaCorMetaConfig(tipo, abaixo, acima, valor);
}

QString TituloFichaLote(int fase) {
    const QString titulo = Traduz(QStringLiteral("Ficha do Lote"));
    if (fase < 3 || fase > 6) return titulo;
    return titulo + QStringLiteral(" - ") + RetornaNomeFase(fase, true);
}

TfmrFiltroRelFichaLote::TfmrFiltroRelFichaLote(QWidget* dono, TvdConnection* conexao) : TfmrFiltroRelBasicos(dono, conexao) {
    setObjectName(QStringLiteral("fmrFiltroRelFichaLote"));
    setWindowTitle(QStringLiteral("Ficha do Lote"));
    stOperacaoTela->setText(windowTitle());
    resize(380, 420);
    QWidget* painel = vdPanel1 ? vdPanel1 : this;
    rgOrdenarPor->SetCaption(QStringLiteral(" &Selecione o tipo de ficha "));
    // The order of these items is used as a number elsewhere: ModeloEscolhido, ExecutaRelatorio
    // and the saved TipoVisualizacao take 0 as summary, 1 as complete and 2 as movement. A new
    // kind belongs at the end, or saved choices change meaning.
    rgOrdenarPor->SetItems({QStringLiteral("Resumida"), QStringLiteral("Completa"), QStringLiteral("De Movimentação")});
    rgOrdenarPor->SetItemIndex(0);
    rgOrdenarPor->setGeometry(12, 40, 356, 76);
    gbLote = new TGroupBox(QStringLiteral(" Selecione o lote "), painel);
    gbLote->setObjectName(QStringLiteral("gbLote"));
    gbLote->setGeometry(12, 122, 356, 56);
    auto* stLote = new TvdLabel(QStringLiteral("&Lote"), gbLote);
    stLote->setToolTip(Traduz(QStringLiteral("Este campo é obrigatório")));
    stLote->setGeometry(14, 24, 40, 21);
    seLote = CriaControle<TvdSearch>(gbLote, "seLote", 200);
    seLote->move(60, 24);
    seLote->setToolTip(Traduz(QStringLiteral("Informe o lote de desmame")));
    stLote->setBuddy(seLote);
    gbOpcoes = new TGroupBox(QStringLiteral(" S&elecione as opções para a composição da ficha "), painel);
    gbOpcoes->setObjectName(QStringLiteral("gbOpcoes"));
    gbOpcoes->setGeometry(12, 184, 356, 96);
    auto caixa = [&](const char* nome, const QString& texto, int y) {
        auto* c = new TvdCheckBox(texto, gbOpcoes);
        c->setObjectName(QString::fromLatin1(nome));
        c->setGeometry(14, y, 330, 20);
        return c;
    };
    ckTarefas = caixa("ckTarefas", QStringLiteral("Listar tarefas da planilha de trabalho"), 22);
    ckInfoFinanceiras = caixa("ckInfoFinanceiras", QStringLiteral("Mostrar informações financeiras"), 46);
    ckFichaLoteInfoAdicional = caixa("ckFichaLoteInfoAdicional", QStringLiteral("Mostrar informações adicionais"), 70);
    gbConfigFichaLote = new TGroupBox(painel);
    gbConfigFichaLote->setObjectName(QStringLiteral("gbConfigFichaLote"));
    gbConfigFichaLote->setGeometry(12, 286, 356, 44);
    Label8 = new TvdLabel(QStringLiteral("Clique aqui para configurar a ficha do lote completa"), gbConfigFichaLote);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setWordWrap(true);
    Label8->setGeometry(14, 6, 290, 34);
    btConfigCamposFichaLote = new TvdBitBtn(gbConfigFichaLote);
    btConfigCamposFichaLote->setObjectName(QStringLiteral("btConfigCamposFichaLote"));
    btConfigCamposFichaLote->setGeometry(314, 8, 32, 30);
    btConfigCamposFichaLote->SetvdFormName(QStringLiteral("fmrRelSelecionaCamposFichaLote"));
    // the operations are chosen for the phase this card is printed for
    btConfigCamposFichaLote->vdEventos.vdOnAfterCreateForm = [this](QObject*, QWidget* form) {
        // Fase is read when the form is created, not when this window is built, so a phase set
        // after the constructor is still respected.
        if (form) form->setProperty("cdFase", Fase);
    };
    if (!ImagemRecurso(QStringLiteral("ALTERAR")).isNull())
        CarregaBitmapsBotao(btConfigCamposFichaLote, QStringLiteral("ALTERAR"), QStringLiteral("ALTERAR_OVER"), QStringLiteral("ALTERAR_DOWN"));
    for (TvdBitBtn* b : {btVisualizar, btImprimir, btCancelar}) b->move(b->x(), 350);
    // The fields are qualified with "L.", so the list query that FormShow puts in vdSQL has to
    // give emrLote that alias. The query is not set here because it depends on the phase.
    TPresetPesquisa p;
    ConfiguraPesquisaLote(p);
    p.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Lote"));
    p.vdSearchFields = p.vdTextFields = {QStringLiteral("L.nmLote")};
    p.vdOrderFields = {QStringLiteral("L.nmLote")};
    AplicaPresetPesquisa(seLote, p);
    seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    seLote->vdOnLookupError = [this](QObject*, bool& mostra) { seLotevdOnLookupError(mostra); };
}

// The default covers the summary and also an index of -1, when nothing is selected.
QString TfmrFiltroRelFichaLote::ModeloEscolhido() const {
    switch (rgOrdenarPor->ItemIndex()) {
    case 1: return PegaModeloCompleto();
    case 2: return PegaModeloMovimentacao();
    default: return PegaModeloResumido();
    }
}

void TfmrFiltroRelFichaLote::showEvent(QShowEvent* e) {
    TfmrFiltroRelBasicos::showEvent(e);
    // Qt sends a show event again when a window is restored or shown anew. Without the flag the
    // user's current choices would be overwritten by the saved ones. It is set before the call so
    // that a nested show event does not enter FormShow twice.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfmrFiltroRelFichaLote::FormShow() {
    seLote->SetvdConnection(&Base().Conexao());
    const QString fase = QString::number(Fase);
    // The test for an empty text is needed because contains() is true for an empty string, which
    // would send farms without the setting down the first branch.
    const QString sps = ContextoGranja.flSPS.trimmed();
    if (!sps.isEmpty() && QStringLiteral("DHU").contains(sps) && Fase == 7)
        // Only the farm's lot of declassified piglets.
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, RetornaItemAcessoGranja(), fase, {}, {}, true, 0);
    else
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, fase, QStringLiteral("F,3,4,5,6"), {}, false, 0);
    // Empty or non-numeric text converts to 0 and is skipped, so the search starts without a lot.
    if (LotePreSelecionado.trimmed().toLongLong() > 0) {
        try {
            seLote->PesquisaCodigo(LotePreSelecionado.trimmed());
        } catch (...) {
            // a lot that is not in the list is simply not chosen
        }
    }
    // With nothing saved the method ends here and the constructor's choices stand; steps unrelated
    // to the saved options must come before this point. Once the section exists, a box is ticked
    // just when its value is exactly "S".
    const QStringList linhas = LeSecaoINI(kIni, kSecao);
    if (linhas.isEmpty()) return;
    auto valor = [](const QString& chave) { return LeValorINI(kIni, kSecao, chave); };
    ckInfoFinanceiras->SetChecked(valor(QStringLiteral("InformacoesFinanceiras")) == QLatin1String("S"));
    ckTarefas->SetChecked(valor(QStringLiteral("ListarTarefasPlanilha")) == QLatin1String("S"));
    ckFichaLoteInfoAdicional->SetChecked(valor(QStringLiteral("InfoAdicional")) == QLatin1String("S"));
    bool ok = false;
    const int tipo = valor(QStringLiteral("TipoVisualizacao")).trimmed().toInt(&ok);
    // A number outside 0 to 2, or text that is not a number, leaves the selection as it was.
    if (ok && tipo >= 0 && tipo <= 2) rgOrdenarPor->SetItemIndex(tipo);
}

void TfmrFiltroRelFichaLote::FormCloseQuery() {
    GravaValorINI(kIni, kSecao, QStringLiteral("InformacoesFinanceiras"), sn(ckInfoFinanceiras->Checked()));
    GravaValorINI(kIni, kSecao, QStringLiteral("ListarTarefasPlanilha"), sn(ckTarefas->Checked()));
    GravaValorINI(kIni, kSecao, QStringLiteral("InfoAdicional"), sn(ckFichaLoteInfoAdicional->Checked()));
    GravaValorINI(kIni, kSecao, QStringLiteral("TipoVisualizacao"), QString::number(rgOrdenarPor->ItemIndex()));
}

void TfmrFiltroRelFichaLote::closeEvent(QCloseEvent* e) {
    FormCloseQuery();
    TfmrFiltroRelBasicos::closeEvent(e);
}

// Looks the typed name up among the company's lots, whatever their phase, to tell three cases
// apart: no such lot, a lot still in situation "A", which is reported as empty, and a lot merely
// absent from the phase's list. The general message is switched off because the first two cases
// show their own.
void TfmrFiltroRelFichaLote::seLotevdOnLookupError(bool& mostraMensagem) {
    const QString digitado = seLote->text().trimmed();
    QSqlQuery q = Base().Conexao().Executa(QStringLiteral("SELECT cdLote, flSituacao FROM emrLote WHERE cdEmpresa = ") +
                                           ListaSQL::Codigo(vdAplicacao.GetEmpresa()) + QStringLiteral(" AND nmLote = ") +
                                           TextoSQL(digitado));
    mostraMensagem = false;
    if (!q.next()) {
        ::MensagemErro(msg_eNaoCadastrado, {Traduz(QStringLiteral("Lote")) + QStringLiteral(" \"") + digitado + QLatin1Char('"')});
        return;
    }
    if (q.value(1).toString().trimmed() == QLatin1String("A")) {
        ::MensagemErro(Traduz(kMsgLoteVazioFicha, QStringLiteral("umrConst_msg_eLoteVazio")), {digitado});
        return;
    }
    // A lot of the farm outside the phase's list is accepted: once the failed lookup is over,
    // it is chosen from a list holding it.
    const QString cdLote = q.value(0).toString().trimmed();
    // cdLote is copied into the call because the query is gone by the time it runs. Passing this
    // as context makes Qt drop the call if the window is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, cdLote] {
            // The search is pointed at a list with this single lot, and the phase's list is put
            // back after the lot is chosen, so the search window goes on offering the lots of the
            // phase.
            const QStringList lista = seLote->Config.vdSQL;
            mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, cdLote, {}, {}, {}, true, 0);
            seLote->PesquisaCodigo(cdLote);
            seLote->Config.vdSQL = lista;
        },
        Qt::QueuedConnection);
}

void TfmrFiltroRelFichaLote::RecalculaCustos() {
    TvdQuery q(&Base().Conexao());
    mrSQLFirebird.RetornaTiposRacaoVazio(q);
    mrSQLFirebird.RecalculaCustoVacina(q, {});
    mrSQLFirebird.CalculaEstoqueCustoMaterial(q, {});
}

// The options are copied into the events, so a change to the check boxes after this point does not
// alter the report being printed.
void TfmrFiltroRelFichaLote::RegistraEventos(TRelatorio& r) const {
    const int fase = Fase;
    r.RegistraEventoTexto(QStringLiteral("eventoFormataDataCalendario"),
                          [](TComponenteImpresso& c, QString& t) { t = FormataDataCalendarioRelatorio(t, c.Nome()); });
    r.RegistraEventoTexto(QStringLiteral("eventoGetTituloRelatorio"), [fase](TComponenteImpresso&, QString& t) { t = TituloFichaLote(fase); });
    const bool financeiras = ckInfoFinanceiras->Checked();
    r.RegistraEvento(QStringLiteral("eventoMostraInformacoesFinanceiras"), [financeiras](TComponenteImpresso& c) { c.visivel = financeiras; });
    auto pinta = [&r](const char* nome, TIndiceFichaLote indice) {
        r.RegistraEvento(QString::fromLatin1(nome), [indice](TComponenteImpresso& c) {
            // The colour goes back to black before the tests, since a component that prints many
            // rows would otherwise keep the colour of an earlier one. Empty text, text that is not
            // a number and a feed conversion of zero or less stay black.
            c.corFonte = Qt::black;
            const QString texto = c.texto.trimmed();
            if (texto.isEmpty()) return;
            bool ok = false;
            // The value is read back from the printed text, so it must be parsed in the Brazilian
            // format: "1.234,5" is 1234.5.
            const double valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto, &ok);
            if (!ok) return;
            if (indice == TIndiceFichaLote::ConversaoAlimentar && valor <= 0) return;
            // The phase comes from the printed row, not from the window, so a card that lists
            // several phases judges each row by its own goal.
            const int fase = c.Valor(QStringLiteral("cdFase")).toInt();
            const int cor = CorIndiceFichaLote(indice, fase, valor);
            // Red sits in the lowest byte and blue in the third: 5531122 splits into red 242,
            // green 101 and blue 84.
            c.corFonte = QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF);
        });
    };
    pinta("eventoPintaIndiceGPDFase", TIndiceFichaLote::GPD);
    pinta("eventoPintaIndicePercMortalidadeFase", TIndiceFichaLote::Mortalidade);
    pinta("eventoPintaIndiceConvAlimentarFase", TIndiceFichaLote::ConversaoAlimentar);
    pinta("eventoPintaIndiceIdadeSaidaFase", TIndiceFichaLote::IdadeSaida);
    pinta("eventoPintaIndicePesoSaidaFase", TIndiceFichaLote::PesoSaida);
    r.RegistraEventoTexto(QStringLiteral("eventoGetTraducaoPesoXDias"),
                          [](TComponenteImpresso&, QString& t) { t = TmrSQLDesempenhoLote::RotuloPesoAosXDias(t); });
    r.RegistraEvento(QStringLiteral("LinkFichaMatrizPrint"), [](TComponenteImpresso& c) { c.visivel = !c.texto.isEmpty(); });
    r.RegistraEvento(QStringLiteral("eventoMostraPrevisaoSaida"),
                     [](TComponenteImpresso& c) { c.visivel = c.Valor(QStringLiteral("cdLote")).toLongLong() > 0; });
    r.RegistraEvento(QStringLiteral("eventoMostraPesoAosXDias"), [](TComponenteImpresso& c) {
        c.visivel = TmrSQLDesempenhoLote::MostraPesoAosXDias(c.Valor(QStringLiteral("PesoAosXDias_PS")));
    });
    // Queried once here and captured as a yes or no, which spares a query for each component
    // printed. A company that is not found counts as no. The cast is needed because the method is
    // const and Base() is not.
    QSqlQuery q = const_cast<TfmrFiltroRelFichaLote*>(this)->Base().Conexao().Executa(
        QStringLiteral("SELECT flTipificacaoCarcaca FROM emrEmpresa WHERE cdEmpresa = ") + ListaSQL::Codigo(vdAplicacao.GetEmpresa()));
    const bool tipificacao = q.next() && q.value(0).toString().trimmed() == QLatin1String("S");
    r.RegistraEvento(QStringLiteral("eventoMostraInformacoesTipificacao"), [tipificacao](TComponenteImpresso& c) { c.visivel = tipificacao; });
}

void TfmrFiltroRelFichaLote::ExecutaRelatorio() {
    TfvdFormCustomRelGrafBase::ExecutaRelatorio();
    const QString fase = QString::number(Fase);
    const int tipo = rgOrdenarPor->ItemIndex();
    TvdConnection& c = Base().Conexao();

    // The progress window; a cancel there ends the print silently.
    QPointer<TfvdFormPercentual2002> progresso = new TfvdFormPercentual2002(this);
    progresso->setWindowTitle(Traduz(QStringLiteral("Ficha do Lote")));
    progresso->stTitulo->setText(progresso->windowTitle());
    // The complete and movement cards make two more calls to avanca than the summary, hence the
    // higher maximum.
    progresso->SetMaximo(tipo == 0 ? 9 : 11);
    progresso->SetPosicao(1);
    progresso->show();
    // Closes the progress window on whichever way the method is left, including the exceptions
    // thrown below. It is declared after progresso, so it is destroyed while that pointer still
    // exists.
    struct TFecha {
        QPointer<TfvdFormPercentual2002>& p;
        ~TFecha() {
            if (p) {
                p->close();
                p->deleteLater();
            }
        }
    } fecha{progresso};
    int passo = 1;
    auto avanca = [&] {
        QCoreApplication::processEvents();
        if (progresso) progresso->Incrementa(passo);
    };

    // Costs are recalculated once per window. The flag is set after the work, so a recalculation
    // that throws is tried again at the next print.
    if (ckInfoFinanceiras->Checked() && !m_custosCalculados) {
        RecalculaCustos();
        m_custosCalculados = true;
    }
    avanca();
    const QString lote = CodigoEscolhido(seLote, "cdLote");
    if (lote.isEmpty()) {
        ::MensagemErro(TfvdFormBase2002::MsgCampoObrigatorio, {Traduz(QStringLiteral("Lote"))});
        seLote->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    }

    TCursorEspera espera;
    // Separate queries are needed because their results stay open side by side until they are
    // copied into memory further down.
    TvdQuery qyGeral(&c), qyAux(&c), qyAux2(&c), qyAux3(&c), qyAux4(&c), qyAux5(&c), qyAux6(&c), qyTrabalho(&c);
    TmrSQLDesempenhoLote::RetornaFichaLote(qyGeral, lote, fase);
    avanca();
    // Repeats the choice made in ModeloEscolhido, next to the data each model needs; a new model
    // has to be added in both.
    QString modelo = PegaModeloResumido();
    if (tipo == 1) {
        modelo = PegaModeloCompleto();
        mrSQLFirebird.RetornaDesempenhoLote(qyAux3, lote, fase, PegaOpcaoDesempenho() != 0, {}, {});
        avanca();
        TmrSQLCartaoLote::RetornaFichaLoteDetalhe(qyAux, lote, fase, ckInfoFinanceiras->Checked(), {}, {});
        avanca();
    } else if (tipo == 2) {
        modelo = PegaModeloMovimentacao();
        TmrSQLCartaoLote::RetornaMovimentacaoEstoqueLote(qyAux6, qyTrabalho, lote, {}, {});
        avanca();
        TmrSQLCartaoLote::RetornaFichaLoteDetalhe(qyAux, lote, fase, ckInfoFinanceiras->Checked(), {}, {});
        avanca();
    }
    // Opens a query that finds no row, as long as no record has the key -1. The data set then
    // exists but is empty, and the section switched off has nothing to list.
    auto vazio = [](TvdQuery& q, const QString& sql) {
        q.Close();
        q.SQL() = QStringList{sql};
        q.Open();
    };
    // The work schedule of the phase: its tasks dated from the lot's mean birth date.
    if (ckTarefas->Checked())
        TmrSQLPlanilhaTrabalho::RetornaTarefasPlanilhaTrabalho(qyAux2, lote, fase);
    else
        vazio(qyAux2, QStringLiteral("SELECT * FROM emrPlanilhaTrabalho WHERE cdPlanilhaTrabalho = -1"));
    avanca();
    if (ckInfoFinanceiras->Checked())
        TmrSQLCartaoLote::RetornaResultadoEconomicoLote(qyAux4, lote, fase);
    else
        vazio(qyAux4, QStringLiteral("SELECT * FROM emrEmpresa WHERE cdEmpresa = -1"));
    avanca();
    if (ckFichaLoteInfoAdicional->Checked())
        mrSQLFirebird.RetornaInformacoesAdicionais(qyAux5, Fase, {}, {}, {}, {}, lote);
    else
        vazio(qyAux5, QStringLiteral("SELECT * FROM emrInfoAdicional WHERE cdInfoAdicional = -1"));
    avanca();

    // The names are those under which the models find their data. ppAux3 is filled for the
    // complete card and ppAux6 for the movement card; for other kinds their queries arrive here
    // unopened, so ConjuntoDaConsulta has to accept that.
    const std::pair<const char*, TvdQuery*> conjuntos[] = {{"ppAux", &qyAux},   {"ppAux2", &qyAux2}, {"ppAux3", &qyAux3},
                                                           {"ppAux4", &qyAux4}, {"ppAux5", &qyAux5}, {"ppAux6", &qyAux6}};
    std::vector<std::pair<QString, std::shared_ptr<TConjuntoDadosMemoria>>> dados;
    for (const auto& [nome, q] : conjuntos) dados.emplace_back(QString::fromLatin1(nome), ConjuntoDaConsulta(*q));
    auto geral = ConjuntoDaConsulta(qyGeral);
    avanca();
    if (progresso) progresso->hide();
    // The callback holds dados by reference, so it must run before this method returns. The data
    // sets are defined first and the events registered after them.
    Base().ImprimeDataSet(geral, modelo, [this, &dados](TRelatorio& r) {
        for (const auto& [nome, d] : dados) r.DefineDados(nome, d);
        RegistraEventos(r);
    });
}
