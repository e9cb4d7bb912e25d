// The performance reports of reproduction, maternity and the lot phases, the general herd report
// "Mirel - Geral" and the herd movement: the period controls of their pages and the launchers.
// What they decide without a window is DesempenhoRelManejo; the weight gain GanhoPesoRebanho.
#include "core/app/EscopoGranja.h"
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/GranjaAtual.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/util/Validacao.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/GanhoPesoRebanho.h"
#include "data/reports/mrSQLDesempenhoAgrupado.h"
#include "data/reports/mrSQLDesempenhoFase.h"
#include "data/reports/mrSQLDesempenhoLote.h"
#include "data/reports/mrSQLIndicesDesempenho.h"
#include "data/reports/mrSQLMovimentacaoPlantel.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "core/util/Pastas.h"
#include "reportengine/Modelo.h"
#include "reports/centre/SelecaoLotesFechados.h"
#include "reports/centre/DesempenhoAgrupado.h"
#include "reports/centre/ColunasAdicionaisRelManejo.h"
#include "reports/centre/ProgressoRelManejo.h"
#include "reports/centre/TfmrRelManejo.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/main/fmrMenu.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <optional>

namespace {

// The query is handed over by reference, so the same object should not be reopened for something
// else while a report still reads from it.
std::shared_ptr<const IConjuntoDados> dados(TvdQuery* q) { return ConjuntoDaConsulta(*q); }

// The current farm's row, for a section that has nothing of its own to show.
void linhaGranja(TvdQuery* q, bool soCodigo) {
    // Whatever the query held is lost: it is closed, given new SQL and opened again. A farm code
    // that is not a number is looked up as 0.
    q->Close();
    q->SQL() = QStringList{(soCodigo ? QStringLiteral("SELECT cdEmpresa FROM emrEmpresa WHERE cdEmpresa = ")
                                     : QStringLiteral("SELECT * FROM emrEmpresa WHERE cdEmpresa = ")) +
                           NumeroSQL(ContextoGranja.cdEmpresa.trimmed().toInt(), 0)};
    q->Open();
}

// isHidden tells only whether the control itself was hidden, so a ticked box on a tab that is not
// in front still counts. A null pointer counts as not ticked.
bool visivelMarcado(const TvdCheckBox* c) { return c && !c->isHidden() && c->Checked(); }
bool visivel(const QWidget* w) { return w && !w->isHidden(); }

// Does not return: the message is shown and then the exception leaves the launcher, so callers
// write no return after it.
void aborta(const QString& mensagem, bool erro) {
    if (erro) MensagemErro(mensagem);
    else MensagemAtencao(mensagem);
    throw EAbortSilencioso();
}

// No count of the period: the data set empty, the count null or zero (the index query gives
// zero when the period had none).
bool semContagem(const TvdQuery& q, const char* campo) {
    if (q.IsEmpty()) return true;
    const TvdField c = q.FindField(QLatin1String(campo));
    return c.IsNull() || c.AsFloat() == 0;
}


// The period controls of an item's page; null for an item without them.
std::pair<TvdDate*, TvdDate*> datasDoItem(const TfmrRelManejo& j, int item) {
    // The tens digit of an item picks the page group and the units digit the report in it: 54
    // gives 5 and 4, the closed lots, while 53 gives the phase controls. A new item with a period
    // needs its line here, or its dates are never read.
    if (item == 13 || item == 23) return {j.edInicioDesempenho, j.edFimDesempenho};
    if (item / 10 >= 3 && item / 10 <= 6 && item % 10 == 3) return {j.edInicioFase, j.edFimFase};
    if (item / 10 >= 3 && item / 10 <= 6 && item % 10 == 4) return {j.edInicioLotesFechados, j.edFimLotesFechados};
    if (item == 73) return {j.edInicioMirelGeral, j.edFimMirelGeral};
    if (item == 77) return {j.edInicioMovimentacao, j.edFimMovimentacao};
    return {nullptr, nullptr};
}

}  // namespace

// For an item without period controls the dates already in f stay as they are.
void TfmrRelManejo::LeDatasDesempenho(TFiltrosRelManejo& f, int item) const {
    const auto [de, ate] = datasDoItem(*this, item);
    if (!de || !ate) return;
    f.inicio = de->GetData();
    f.fim = ate->GetData();
}

void TfmrRelManejo::DefinePeriodoDesempenho(int item, const QDate& inicio, const QDate& fim) {
    const auto [de, ate] = datasDoItem(*this, item);
    if (!de || !ate) return;
    de->SetData(inicio);
    ate->SetData(fim);
}

void TfmrRelManejo::CriaControlesDesempenho() {
    // The last twelve whole months by default.
    const QDate hoje = DataReferencia();
    // The day before the first of the reference month ends the period, and eleven months back from
    // the first of that last month starts it. With a reference date of 15 May, it runs from 1 May
    // of the year before to 30 April.
    const QDate fim = QDate(hoje.year(), hoje.month(), 1).addDays(-1);
    const QDate inicio = QDate(fim.year(), fim.month(), 1).addMonths(-11);
    // Builds one page's pair of date edits and hands them back through the two pointer references.
    // When the page is not found it returns early and the pointers keep their value, which is why
    // the readers test them for null.
    const auto periodo = [&](const char* pagina, const char* nomeInicio, const char* nomeFim, TvdDate*& de, TvdDate*& ate,
                             const QString& titulo) {
        QWidget* p = vdPageControl1->findChild<QWidget*>(QLatin1String(pagina));
        if (!p) return;
        QWidget* caixa = p;
        if (!titulo.isEmpty()) {
            auto* g = new QGroupBox(titulo, p);
            g->setObjectName(QStringLiteral("gbPeriodo") + QLatin1String(pagina));
            caixa = g;
        } else {
            // Without a title the dates sit in a bare panel with no left, top or bottom margin;
            // with one they get a group box.
            caixa = new QWidget(p);
            caixa->setObjectName(QStringLiteral("pnPeriodo") + QLatin1String(pagina));
        }
        auto* l = new QHBoxLayout(caixa);
        l->setContentsMargins(titulo.isEmpty() ? 0 : 6, titulo.isEmpty() ? 0 : 4, 6, titulo.isEmpty() ? 0 : 4);
        const auto data = [&](const QString& rotulo, const char* nome) {
            auto* lb = new QLabel(rotulo, caixa);
            auto* e = new TvdDate(caixa);
            e->setObjectName(QLatin1String(nome));
            e->setMaximumWidth(110);
            lb->setBuddy(e);
            l->addWidget(lb);
            l->addWidget(e);
            return e;
        };
        de = data(Traduz(QStringLiteral("Data &inicial")), nomeInicio);
        ate = data(Traduz(QStringLiteral("Data &final")), nomeFim);
        l->addStretch();
        de->SetData(inicio);
        ate->SetData(fim);
        // The panel goes above the page's other controls, but only a box layout can take it at a
        // position; under another layout it stays a plain child of the page.
        if (auto* lp = qobject_cast<QBoxLayout*>(p->layout())) lp->insertWidget(0, caixa);
    };
    periodo("tabDesempenho", "edInicioDesempenho", "edFimDesempenho", edInicioDesempenho, edFimDesempenho, {});
    periodo("tabDesempenhoFase", "edInicioFase", "edFimFase", edInicioFase, edFimFase, {});
    periodo("tabDesempLotesFechados", "edInicioLotesFechados", "edFimLotesFechados", edInicioLotesFechados, edFimLotesFechados, {});
    periodo("tabMirelGeral", "edInicioMirelGeral", "edFimMirelGeral", edInicioMirelGeral, edFimMirelGeral, {});
    periodo("tabMovAnimais", "edInicioMovimentacao", "edFimMovimentacao", edInicioMovimentacao, edFimMovimentacao,
            Traduz(QStringLiteral(" Defina o período ")));
    RegistraLancador(QStringLiteral("ImprimeDesempenho"), [this](const TChamadaRelatorio& c) {
        const QVariant tipo = c.argumentos.value(0);
        // The section letter may come as a character or as text, of which the first character
        // counts: "R" gives R. A missing or empty argument gives a null character, which matches
        // none of the letter tests in ImprimeDesempenho.
        ImprimeDesempenho(tipo.canConvert<QChar>() ? tipo.value<QChar>() : (tipo.toString().isEmpty() ? QChar() : tipo.toString().at(0)));
    });
    RegistraLancador(QStringLiteral("ImprimeMovimentacaoPlantel"), [this](const TChamadaRelatorio&) { ImprimeMovimentacaoPlantel(); });
}

void TfmrRelManejo::ImprimeDesempenho(QChar tipo) {
    // The farm filter and the farm are put back on every way out (checks, errors, no data).
    TEscopoGranja escopo;
    const int item = ItemID();
    const TFiltrosRelManejo f = LeFiltros(item);
    const QDate inicio = f.inicio, fim = f.fim;
    // Held in an optional so that it can be closed early by reset, before a message or the
    // preview; on an exception it goes with the scope.
    std::optional<TProgressoRelManejo> progresso(std::in_place, *this, 8);
    TvdDate* edInicio = datasDoItem(*this, item).first;

    // 2. sections, filters, checks
    TEntradaSecoes e;
    e.tipo = tipo;
    e.flSPS = ContextoGranja.flSPS;
    e.faseBotao = CodigoFase();
    e.reproducao = visivelMarcado(ckReproducao);
    e.maternidade = visivelMarcado(ckMaternidade);
    e.preCreche = visivelMarcado(ckPreCreche);
    e.creche = visivelMarcado(ckCreche);
    e.recria = visivelMarcado(ckRecria);
    e.terminacao = visivelMarcado(ckTerminacao);
    e.hospital = visivelMarcado(ckHospital);
    // The sections are kept in the member as well as in the local copy; this method goes on with
    // the local one.
    const TSecoesDesempenho s = SecoesRelatorio = DefineSecoes(e);
    ValidaPeriodoDatas(inicio, fim, edInicio);

    // R and M share one radio group and the sow indices, so many choices below test them together.
    const bool abaMatrizes = tipo == QLatin1Char('R') || tipo == QLatin1Char('M');
    int tipoRelatorio = 0;
    // Index 0 is the plain report and higher ones are grouped, except on the closed lots page. A
    // letter with no branch here stays at 0.
    if (abaMatrizes) tipoRelatorio = rgTipoRelatorioDesempRep->ItemIndex();
    else if (tipo == QLatin1Char('L')) tipoRelatorio = item % 10 == 4 ? rgLotesFechados->ItemIndex() : rgTipoRelDesempFase->ItemIndex();
    else if (tipo == QLatin1Char('G')) tipoRelatorio = rgTipoMirelGeral->ItemIndex();
    // The closed lots: "Mirel - Geral" over the lots that left the phase, or a phase's summary of them.
    const bool lotesFechados = tipoRelatorio == 0 && ((item == 73 && f.opcaoMirelGeral == 1) || (item / 10 >= 3 && item / 10 <= 6 && item % 10 == 4));
    // Item 54 launched with L is never grouped, whatever its radio index; item 53 with index 1 is.
    const bool agrupado = tipoRelatorio > 0 && !(item % 10 == 4 && tipo == QLatin1Char('L'));
    // the closed lots picked by list (empty by period; an empty list stops here)
    const QString lotesEscolhidos = lotesFechados && item != 73 ? RetornaLotesSelecionados(*this) : QString();
    // Code 0 asks for the whole period as one group. The sow code and the phase code are never
    // both set, since one needs abaMatrizes and the other its opposite.
    const int agrupamentoMatrizes = abaMatrizes ? CodigoAgrupamentoDesempenho(tipoRelatorio, f.grupoDesempenho, f.periodoDesempenho) : 0;
    const int agrupamentoFase =
        !abaMatrizes && agrupado ? (tipoRelatorio == 1 ? CodigoAgrupamentoDesempenho(2, 0, f.periodoDesempenho) : 20) : 0;

    TChecagemDesempenho c;
    c.tipo = tipo;
    c.agrupado = agrupado;
    c.fasesComMatrizes = ListaFasesSelecionadas(s, true);
    // The first grouped type with group 0 compares breeds; the indices lambda uses this flag again
    // to pass the chosen breeds as a list.
    c.comparaRacas = abaMatrizes && tipoRelatorio == 1 && f.grupoDesempenho == 0;
    c.racasEscolhidas = !f.cdRaca.isEmpty();
    c.listaGranjas = ContextoGranja.Consolidado() && visivel(gbGranjas);
    if (c.listaGranjas) {
        // A table name cannot be a bound parameter, so it goes through ExigeIdentificadorSQL
        // before it joins the SQL text.
        const QString tabela = ExigeIdentificadorSQL(RetornaTabelaTemp(QStringLiteral("Empresa")));
        QSqlQuery n = Base().Conexao().Executa(QStringLiteral("SELECT COUNT(*) FROM ") + tabela +
                                               QStringLiteral(" WHERE flSelecionada = 'S'"));
        c.granjasSelecionadas = n.next() ? n.value(0).toInt() : 0;
    }
    // Everything is validated before the farm filter is changed and before the long queries start.
    if (const TFalhaDesempenho falha = ValidaDesempenho(c); !falha.Vazia()) aborta(falha.mensagem, falha.erro);
    if (c.listaGranjas) AplicaFiltroGranjasSelecionadas();

    const QString ciclo = f.ciclo.trimmed(), cio = f.cioCobertura.trimmed();
    // An age of zero or less becomes empty text, so only a positive limit is passed on to the
    // index query.
    const QString idadeDe = f.idade1CioDe > 0 ? QString::number(f.idade1CioDe) : QString(),
                  idadeAte = f.idade1CioAte > 0 ? QString::number(f.idade1CioAte) : QString();
    const bool hospitalGeral = f.hospitalVisivel && f.considerarHospital;

    // 5. the day-by-day sow stock from a year before the start
    if (s.Matrizes()) mrSQLFirebird.PreencheEstoqueMatrizDia(*qyGeral, ciclo, inicio.addDays(-365), fim, f.cdRaca, f.cdFornecedor, f.cdSala);
    progresso->Passo();
    // 6. the herd movement
    if (!s.plantel || agrupado) linhaGranja(qyAux, false);
    else TmrSQLMovimentacaoPlantel::AbreMovimentacaoPlantel(*qyAux, *qyAux2, 1, inicio, fim, true, hospitalGeral);
    progresso->Passo();
    // 7. the index tables. Where the sow indices are all that read them (the report by itself and its
    // sow sections grouped), prepared and read in one transaction, in tables whose rows end with it.
    std::optional<TIndicesNumaTransacao> umaTransacao;
    // The grouped general report is left out of the transaction because it goes on to write and
    // read other tables after the sow indices.
    if (s.Matrizes() && (!agrupado || abaMatrizes)) umaTransacao.emplace(Base().Conexao());
    // Also prepared without a sow section, for a plain report that is not over closed lots, when
    // the farm has reproduction.
    if (s.Matrizes() || (!lotesFechados && ContextoGranja.flReproducao == QLatin1String("S") && tipoRelatorio == 0))
        TmrSQLIndicesDesempenho::PreparaTabelasIndices(*qyGeral, mrSQLFirebird.getFormatedDate(inicio), mrSQLFirebird.getFormatedDate(fim),
                                                       false);
    // All the index readings go through here, so they share the same filters; only the target
    // query and the grouping change. qyGeral serves as the work query, and in step 9 it is the
    // target as well.
    const auto indices = [&](TvdQuery& q, int agrupamento) {
        // the breed comparison groups the chosen breeds
        const bool listaRacas = agrupamento == 1 && c.comparaRacas;
        TmrSQLIndicesDesempenho::RetornaIndicesDesempenho(q, *qyGeral, inicio, fim, agrupamento, false, false, false, s.indicesMatrizes,
                                                          listaRacas, ciclo, f.cdFornecedor, f.cdRaca, idadeDe, idadeAte, cio,
                                                          CamposDesempenhoCliente(), f.cdSala, f.cdGrupoCobertura);
    };
    // Grouped: the sow sections of reproduction and maternity print one column per group or
    // period; the general report and the lot phases grouped are not offered yet.
    if (agrupado) {
        // s.Matrizes and abaMatrizes together are enough for umaTransacao to exist, which the
        // Commit below relies on.
        if (s.Matrizes() && abaMatrizes) {
            TvdQuery grupos(&Base().Conexao());
            indices(grupos, agrupamentoMatrizes);
            umaTransacao->Commit();
            // The number of groups becomes the number of printed columns, so too many stop the
            // report before the layout is built.
            if (const QString m = VerificaLimitePeriodos(grupos.RecordCount(), agrupamentoMatrizes, agrupamentoFase); !m.isEmpty())
                aborta(m, false);
            progresso.reset();
            if (grupos.IsEmpty()) aborta(MensagemSemDadosDesempenho(), false);
            // Both data sets of this report, the lines and the groups, are derived from this
            // single reading.
            const auto linhas = dados(&grupos);
            Base().ImprimePipeline(QStringLiteral("mrDesempenhoAgrupadoMatrizes.rtm"), LinhasDesempenhoAgrupado(*linhas, tipo),
                                   [&](TRelatorio& r) { r.DefineDados(QStringLiteral("ppGrupos"), GruposDesempenhoAgrupado(*linhas)); });
            return;
        }
        // "Mirel - Geral" and the lot phases grouped: the goal, each group, the average and the
        // total of every chosen index in MirelGeralAgrupado, then the layout built over them.
        TvdConnection& cx = Base().Conexao();
        // res holds the groups and periodo the whole period; they are separate because each phase
        // needs both at once. The other three serve the inserts.
        TvdQuery res(&cx), periodo(&cx), trabalho(&cx), idx(&cx), metas(&cx);
        mrSQLFirebird.RegistraTabelaMirelGeralAgrupado(idx);
        using A = TmrSQLDesempenhoAgrupado;
        // the page's extra columns: the whole period is read only for the average or the total
        const TColunasAdicionais extras = tipo == QLatin1Char('G') ? ColunasAdicionaisMirelGeral(*this) : TColunasAdicionais{};
        const bool comPeriodo = extras.media || extras.total;
        // The goal is inserted once, before the phases, while the groups, average and total are
        // repeated for each phase.
        if (extras.meta) A::InsereMetaDesempenhoAgrupado(metas, trabalho, idx);
        // Called after a phase's groups are in, with their count for the average. It reads
        // periodo, so comPeriodo must have filled that first.
        const auto mediaETotal = [&](const QString& fase, int grupos) {
            if (extras.media) A::InsereMediaDesempenhoAgrupado(periodo, trabalho, idx, fase, grupos);
            if (extras.total) A::InsereTotalDesempenhoAgrupado(periodo, trabalho, idx, fase);
        };
        QStringList fases;
        if (s.Matrizes()) {
            indices(res, agrupamentoFase);
            if (const QString m = VerificaLimitePeriodos(res.RecordCount(), agrupamentoMatrizes, agrupamentoFase); !m.isEmpty())
                aborta(m, false);
            // Grouping 0 gives the whole period in one reading, the source of the average and the
            // total.
            if (comPeriodo) indices(periodo, 0);
            // Phases 1 and 2 share the one reading in res; only the phase number passed to the
            // inserts differs.
            for (const auto& [fase, marcada] : {std::pair{1, s.reproducao}, std::pair{2, s.maternidade}}) {
                if (!marcada) continue;
                fases << QString::number(fase);
                A::InsereGrupoDesempenhoAgrupado(res, trabalho, idx, fases.last());
                mediaETotal(fases.last(), res.RecordCount());
            }
        }
        progresso->Passo();
        if (s.FasesLote()) {
            const QString lista = ListaFasesSelecionadas(s, false);
            // res is reused from here on: the sow groups must already be inserted, because this
            // reading replaces them.
            TmrSQLDesempenhoFase::GeraDesempenhoFase(res, *qyAux3, lista, inicio, fim, hospitalGeral, 0, agrupamentoFase, true);
            if (comPeriodo) TmrSQLDesempenhoFase::GeraDesempenhoFase(periodo, *qyAux3, lista, inicio, fim, hospitalGeral, 0, 0, false);
            for (int fase = 3; fase <= 6; ++fase) {
                if (!s.Fase(fase)) continue;
                int grupos = 0;
                // The reading mixes all chosen phases, so each is counted by its cdFase: the
                // comparison adds 1 or 0, and rows of phases 3, 3 and 4 give 2 for phase 3.
                for (res.First(); !res.Eof(); res.Next()) grupos += res.FindField(QStringLiteral("cdFase")).AsInteger() == fase;
                if (const QString m = VerificaLimitePeriodos(grupos, agrupamentoMatrizes, agrupamentoFase); !m.isEmpty()) aborta(m, false);
                fases << QString::number(fase);
                A::InsereGrupoDesempenhoAgrupado(res, trabalho, idx, fases.last());
                mediaETotal(fases.last(), grupos);
            }
        }
        progresso.reset();
        // With reproduction and phase 4 chosen the list is "1,4", in the order in which the phases
        // were inserted.
        ImprimeGeralAgrupado(fases.join(QLatin1Char(',')));
        return;
    }
    // 9. the sow indices
    EstoqueMedioMatrizesPeriodo = 0;
    TvdQuery movimento(&Base().Conexao());
    // An ungrouped report with sow sections has always opened umaTransacao above, so the Commit
    // here has something to close.
    if (s.Matrizes()) {
        indices(*qyGeral, 0);
        umaTransacao->Commit();
        // An empty reading is replaced by the farm's row so that the main data set has a record to
        // print; the average sow stock then stays at zero.
        if (qyGeral->IsEmpty()) linhaGranja(qyGeral, false);
        else EstoqueMedioMatrizesPeriodo = qyGeral->FindField(QStringLiteral("EstoqueMedioMatrizesPeriodo")).Value().toDouble();
    } else {
        linhaGranja(qyGeral, false);
    }
    progresso->Passo();
    // 10. the lot phases
    if (s.FasesLote() && lotesFechados) {
        TmrSQLDesempenhoLote::GeraDesempenhoLotesFechados(*qyAux2, ListaFasesSelecionadas(s, false), lotesEscolhidos, {}, inicio, fim);
    } else if (s.FasesLote()) {
        // The average stock found in step 9 goes in here, so the two steps cannot change places.
        TmrSQLDesempenhoFase::GeraDesempenhoFase(*qyAux2, *qyAux3, ListaFasesSelecionadas(s, false), inicio, fim, hospitalGeral,
                                                 EstoqueMedioMatrizesPeriodo, 0, true);
    } else {
        linhaGranja(qyAux2, true);
    }
    progresso->Passo();
    // 11. the hospital
    if (s.hospital) TmrSQLDesempenhoFase::RetornaEntradasSaidasFase(*qyAux4, RetornaLoteTransferenciaConsolidado(), inicio, fim, {});
    else linhaGranja(qyAux4, true);

    progresso->Passo();
    // 12. the progress window goes before the preview
    progresso.reset();
    // 13. no data, then the weight gain
    if (item % 10 == 4 && lotesFechados && tipo == QLatin1Char('L')) {
        // The closed lots query can return a row even without lots, so the count in it is tested
        // as well as the empty set.
        const TvdField total = qyAux2->FindField(QStringLiteral("TotalLotes"));
        if (qyAux2->IsEmpty() || total.IsNull() || total.AsFloat() < 1) aborta(MensagemSemDadosDesempenho(), false);
    }
    if (item == 13 || item == 23) {
        // qyGeral may hold just the farm's row by now, without the count columns; the movement in
        // qyAux is then asked instead.
        TvdQuery* q = qyGeral->IndiceCampo(QStringLiteral("nuCoberturas")) >= 0 ? qyGeral : qyAux;
        if (SemDadosDesempenho(tipo, semContagem(*q, "nuCoberturas"), semContagem(*q, "nuPartos"), semContagem(*q, "nuTotalDesmames")))
            aborta(MensagemSemDadosDesempenho(), false);
    }
    // The results live in the object between reports, so they are cleared first; a report without
    // both sections must not show the figures of the previous one.
    GanhoPesoRebanho = ConversaoAlimentarRebanho = 0;
    // The calculation reads three data sets filled in steps 6, 9 and 10, and makes sense only with
    // both the sow indices and the movement, the same condition that shows its section below.
    if (s.indicesMatrizes && s.plantel) {
        const TGlobaisGranja& g = ContextoGranja;
        const TGanhoPesoRebanho r = CalculaGanhoPesoConversao(*qyGeral, *qyAux, *qyAux2, inicio, fim, g.Meta(QStringLiteral("PesoMedioMatriz_R")),
                                                             g.Meta(QStringLiteral("PesoMedioLeitoa_R")),
                                                             g.Meta(QStringLiteral("PesoMedioMacho_R")), g.flHospital);
        GanhoPesoRebanho = r.ganho;
        ConversaoAlimentarRebanho = r.conversao;
    }
    QString modelo;
    RetornaModeloMirelGeral(modelo);
    const TSecoesDesempenho secoes = s;
    // Local copies let the text events below capture plain values instead of the window's members.
    const long double ganho = GanhoPesoRebanho, conversao = ConversaoAlimentarRebanho;
    Base().ImprimePipeline(modelo, dados(qyGeral), [&](TRelatorio& r) {
        r.DefineDados(QStringLiteral("ppAux"), dados(qyAux));
        r.DefineDados(QStringLiteral("ppAux2"), dados(qyAux2));
        r.DefineDados(QStringLiteral("ppHospital"), dados(qyAux4));
        // Each event keeps its own copy of the flag, so it does not depend on this lambda still
        // being alive when the page is printed.
        const auto secao = [&r](const char* nome, bool mostra) {
            r.RegistraEvento(QLatin1String(nome), [mostra](TComponenteImpresso& c) { c.visivel = mostra; });
        };
        secao("eventoSecaoPlantel", secoes.plantel);
        secao("eventoSecaoReproducao", secoes.reproducao);
        secao("eventoSecaoMaternidade", secoes.maternidade);
        secao("eventoSecaoFases", secoes.FasesLote());
        secao("eventoSecaoHospital", secoes.hospital);
        secao("eventoSecaoGanhoPeso", secoes.indicesMatrizes && secoes.plantel);
        // The figures are kept as long double and narrowed to double only for the printed text.
        const auto numero = [](long double v) { return FormataValorRelatorio(double(v), QStringLiteral("#,0.00")); };
        r.RegistraEvento(QStringLiteral("ppGanhoPesoRebanhoGetText"), [=](TComponenteImpresso& c) { c.texto = numero(ganho); });
        r.RegistraEvento(QStringLiteral("ppCAGanhoPesoRebanhoGetText"), [=](TComponenteImpresso& c) { c.texto = numero(conversao); });
    });
}

void TfmrRelManejo::ImprimeMovimentacaoPlantel() {
    const TFiltrosRelManejo f = LeFiltros(77);
    // The dates are checked before the query; the start edit goes along with them for the check to
    // use.
    ValidaPeriodoDatas(f.inicio, f.fim, edInicioMovimentacao);
    TmrSQLMovimentacaoPlantel::AbreMovimentacaoPlantel(*qyGeral, *qyAux, 1, f.inicio, f.fim, true, visivelMarcado(cbHospital));
    Base().ImprimePipeline(QStringLiteral("mrMovimentacaoPlantel.rtm"), dados(qyGeral), [](TRelatorio& r) {
        // The decimals of each kind of column, where the data set says them.
        const auto formato = [&r](const char* nome, const char* campo) {
            const QString coluna = QLatin1String(campo);
            r.RegistraEvento(QLatin1String(nome), [coluna](TComponenteImpresso& c) {
                // Without the decimals column, or with nothing printed, the text stays as it came.
                if (!c.TemColuna(coluna) || c.texto.isEmpty()) return;
                bool ok = false;
                const double v = c.texto.toDouble(&ok);
                if (!ok) return;
                // The column's value is the number of zeros after the point: 3 gives the mask
                // "#,0.000".
                c.texto = FormataValorRelatorio(v, QStringLiteral("#,0.") + QString(c.Valor(coluna).toInt(), QLatin1Char('0')));
            });
        };
        formato("getFormatacaoCampoEstoqueRelMovimentacao", "nuCasasDecimaisEstoque");
        formato("getFormatacaoCampoCustoRelMovimentacao", "nuCasasDecimaisCusto");
        formato("getFormatacaoCampoSaldoRelMovimentacao", "nuCasasDecimaisSaldo");
    });
}

bool TfmrRelManejo::SemFiltroSala() const {
    // isVisibleTo also looks at the parents up to this window, so a room typed on a tab that is
    // not in front does not count as a filter.
    return !(seSalaDesempenho && seSalaDesempenho->isVisibleTo(this) && !seSalaDesempenho->text().trimmed().isEmpty());
}

void TfmrRelManejo::ImprimeGeralAgrupado(const QString& fases) {
    TvdQuery valores(&Base().Conexao());
    // The values are read back from the temporary table that ImprimeDesempenho has just filled, so
    // this method must run after those inserts and on the same connection.
    valores.SQL() = QStringList{QStringLiteral("SELECT * FROM ") + ExigeIdentificadorSQL(RetornaTabelaTemp(QStringLiteral("MirelGeralAgrupado"))) +
                                QStringLiteral(" ORDER BY ordem, cdGrupo")};
    valores.Open();
    if (valores.IsEmpty()) aborta(MensagemSemDadosDesempenho(), false);
    QList<TIndiceGeralAgrupado> escolhidos;
    // Without phases no index is looked up and the list given to the layout stays empty.
    if (!fases.isEmpty()) {
        TvdQuery q(&Base().Conexao());
        TmrSQLDesempenhoAgrupado::RetornaCamposDesempenhoAgrupado(q, fases, SemFiltroSala());
        escolhidos = IndicesGeralAgrupado(q);
    }
    // Every row of the table counts as one column of the layout, so the goal, average and total
    // rows widen the report just as the groups do.
    const int colunas = valores.RecordCount();
    const auto linhaValores = dados(&valores);
    // The main data set is just the farm's row; the figures go in through their own data set. This
    // reuses qyGeral, so its earlier rows are gone.
    linhaGranja(qyGeral, false);
    Base().ImprimePipeline(QStringLiteral("mrMirelGeralAgrupado2.rtm"), dados(qyGeral), [&](TRelatorio& r) {
        r.DefineDados(QLatin1String(kDadosValoresGeralAgrupado), linhaValores);
        const TModeloRelatorio secao = TModeloRelatorio::LeArquivo(PastaModelos() + QStringLiteral("subMirelGeralAgrupado.rtm"));
        // The layout is built into the report's own model before printing, and the returned width
        // then drives the three events below.
        const TGeometriaGeralAgrupado g = MontaRelatorioGeralAgrupado(r.Modelo(), secao, escolhidos, colunas);
        const double w = g.largura;
        r.RegistraEvento(QStringLiteral("ppLine4Print"), [w](TComponenteImpresso& c) { c.largura = w; });
        r.RegistraEvento(QStringLiteral("ppLine28Print"), [w](TComponenteImpresso& c) { c.esquerda = w + 0.1 - c.largura; });
        r.RegistraEvento(QStringLiteral("eventoGetLarguraShapeDetalhe"), [w](TComponenteImpresso& c) { c.largura = w; });
    });
}

void TfmrRelManejo::AplicaFiltroGranjasSelecionadas() {
    // A single farm has no list to choose from, so nothing changes.
    if (!ContextoGranja.Consolidado()) return;
    const QString tabela = ExigeIdentificadorSQL(RetornaTabelaTemp(QStringLiteral("Empresa")));
    QSqlQuery s = Base().Conexao().Executa(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE flSelecionada = 'S'"));
    // A failed read counts as no farm selected. The test is made here as well, so the filter is
    // never set with every farm left out.
    if (!s.next() || s.value(0).toInt() == 0) aborta(Traduz(QStringLiteral("Selecione ao menos uma granja para visualizar o relatório.")), true);
    QList<int> fora;
    // The filter is a list of farms to leave out: with farm 2 marked N and farms 1 and 3 marked S,
    // the list is just 2.
    QSqlQuery n = Base().Conexao().Executa(QStringLiteral("SELECT cdEmpresa FROM ") + tabela +
                                           QStringLiteral(" WHERE flSelecionada = 'N' ORDER BY cdEmpresa"));
    while (n.next()) fora << n.value(0).toInt();
    // Replaces the shared list rather than adding to it; ImprimeDesempenho relies on its
    // TEscopoGranja to restore the previous one.
    GranjasExcluidasConsolidado() = fora;
}
