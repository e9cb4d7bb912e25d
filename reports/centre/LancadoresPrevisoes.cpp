// The launchers of the task lists, forecasts, productivity analysis, covering map, sow
// occurrence lists and maternity map of the report centre, and the filter controls they read
// that the pages do not offer otherwise (found by name first, so a page that has one keeps it).
#include "reports/centre/LancadoresPrevisoes.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "reports/centre/ControlesPaginaRelManejo.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/util/Validacao.h"
#include "data/herd/EventosMatriz.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLAnaliseProdutividade.h"
#include "data/reports/mrSQLMapaCoberturas.h"
#include "data/reports/mrSQLMetasSemanais.h"
#include "data/reports/mrSQLPrevisoesMatrizes.h"
#include "data/reports/mrSQLSelecaoMatrizes.h"
#include "reportengine/ConjuntoDados.h"
#include "reports/centre/EventosRelManejo.h"
#include "reports/centre/ModelosRelManejo.h"
#include "reports/centre/ProgressoRelManejo.h"
#include "reports/centre/TfmrRelManejo.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

// ---------------------------------------------------------------- rules without a window

TmrSQLPlanilhaTrabalho::TGruposPlanilha GruposListaTarefas(const QString& fase, bool vazias, bool gestantes, bool lactantes,
                                                            bool leitoes) {
    // An empty phase means the list follows the user's ticks. With a phase the ticks are ignored
    // and only the piglet and lot group can be set: "4" sets it, while "7" or a text that is no
    // number (read as 0) leaves it off.
    TmrSQLPlanilhaTrabalho::TGruposPlanilha g;
    if (fase.isEmpty()) {
        g.marrasVazias = vazias;
        g.gestantes = gestantes;
        g.lactantes = lactantes;
        g.leitoesLotes = leitoes;
    } else {
        const int f = fase.toInt();
        g.leitoesLotes = f >= 2 && f <= 6;
    }
    return g;
}

QString MensagemNenhumAnimalTarefas() { return Traduz(QStringLiteral("Ao menos um tipo de animal deve ser marcado.")); }

// In the period mode the typed text passes through trimmed, even when empty. Otherwise the farm's
// goal is rounded to whole days, halves upwards: 114.5 gives "115" and 114.4 gives "114".
QString DiasMinimosPrevisao(bool porPeriodo, const QString& textoEdicao, double metaDias) {
    return porPeriodo ? textoEdicao.trimmed() : QString::number(qRound(metaDias));
}

// The realised farrowings come first: when they are shown, the complete layout has no say.
QString ModeloPrevisaoPartos(bool realizados, bool completo) {
    if (realizados) return QStringLiteral("mrPrevPartos2.rtm");
    return completo ? QStringLiteral("mrPrevPartosCompleto.rtm") : QStringLiteral("mrPrevPartos.rtm");
}

// The translated layout exists for the expected weanings only; for the realised ones the flag is
// ignored.
QString ModeloPrevisaoDesmames(bool realizados, bool traducao) {
    if (realizados) return QStringLiteral("mrPrevDesmamesRealizado.rtm");
    return traducao ? QStringLiteral("mrPrevDesmamesTrad.rtm") : QStringLiteral("mrPrevDesmames.rtm");
}

// Selection 0, like an unknown one, gives an empty state, which goes to both productivity queries
// as it is.
QString EstadoProdutividade(int selecao) {
    switch (selecao) {
    case 1: return QStringLiteral("G");
    case 2: return QStringLiteral("L");
    case 3: return QStringLiteral("V");
    default: return {};
    }
}

// Turns the typed number into a count of sows. As a percentage, 10 of 25 qualified sows is 2.5 and
// gives 2, while 10 of 35 is 3.5 and gives 4. With no qualified sow the base is 1, so 100 % gives
// 1 and 50 % gives 0.
int QuantidadeProdutividade(bool percentual, int numero, int qualificadas) {
    if (!percentual) return numero;
    const double base = qualificadas > 0 ? qualificadas : 1;
    // nearbyint rounds to the even neighbour under the default rounding mode
    return int(std::nearbyint(base * numero / 100.0));
}

QString MensagemNumeroMatrizesProdutividade() { return Traduz(QStringLiteral("O número de matrizes deve ser maior que zero.")); }

QString PerguntaPreDescarte() {
    return Traduz(QStringLiteral("Você deseja confirmar as operações de inclusão/exclusão de pré-descarte?"));
}

// Only the covering-group grouping has templates of its own; the week and batch groupings share
// the others. Any mode but 1 is the map.
QString ModeloCoberturas(int modo, int agrupamento) {
    const bool grupo = agrupamento == TmrSQLMetasSemanais::PorGrupoCobertura;
    if (modo == 1) return grupo ? QStringLiteral("mrMatrizesCobGrupo.rtm") : QStringLiteral("mrMatrizesCobSemana.rtm");
    return grupo ? QStringLiteral("mrMapaCoberturasGrupo.rtm") : QStringLiteral("mrMapaCoberturas.rtm");
}

// Widens the typed dates to whole weeks or whole batches, so that the first and last group are not
// cut short. The two batch functions are called in the batch case alone; they may read the
// database, and the other groupings do not prepare the table for them.
TPeriodoMapa PeriodoMapaCoberturas(int agrupamento, const QDate& inicio, const QDate& fim, int inicioSemanaGranja,
                                   const std::function<QDate(const QDate&)>& inicioBanda,
                                   const std::function<QDate(const QDate&)>& fimBanda) {
    switch (agrupamento) {
    case TmrSQLMetasSemanais::PorSemana:
        return {RetornaDiaSemanaAnterior(inicioSemanaGranja, inicio), RetornaFimSemana(inicioSemanaGranja, fim)};
    case TmrSQLMetasSemanais::PorBanda: return {inicioBanda(inicio), fimBanda(fim)};
    default: return {inicio, fim};
    }
}

// Translates the position in the list (date, sow, cycle) into the query's order code. The two
// differ from the third item on: index 2 is code 4. The list is set up in criaControles and has to
// keep this order.
int OrdemOcorrenciasMatrizes(int indice) {
    switch (indice) {
    case 1: return 1;
    case 2: return 4;
    default: return 0;
    }
}

QString ModeloMapaMaternidade(const QString& integradora) {
    // Spaces around the integrator's name and its letter case do not matter to the match.
    return integradora.trimmed().toUpper() == QLatin1String("GALDREN") ? QStringLiteral("multMapaMaternidadeGaldren.rtm")
                                                                       : QStringLiteral("mrMapaMaternidade.rtm");
}

// Lists the data sets each template reads, for the templates the functions above can return and
// those named directly in the launchers. Only the three farrowing templates read "ppAux", which is
// why ImprimePrevisaoPartos always attaches it. A new template name needs its entry here too.
QList<TModeloRelManejo> ModelosPrevisoes() {
    const QStringList geral{QStringLiteral("ppGeral")}, comAux{QStringLiteral("ppGeral"), QStringLiteral("ppAux")};
    return {{QStringLiteral("mrPlanilhaTrabalhoResumida.rtm"), geral}, {QStringLiteral("mrPrevPartos.rtm"), comAux},
            {QStringLiteral("mrPrevPartosCompleto.rtm"), comAux},      {QStringLiteral("mrPrevPartos2.rtm"), comAux},
            {QStringLiteral("mrPrevDesmames.rtm"), geral},              {QStringLiteral("mrPrevDesmamesTrad.rtm"), geral},
            {QStringLiteral("mrPrevDesmamesRealizado.rtm"), geral},     {QStringLiteral("mrAnaliseProdutividade.rtm"), geral},
            {QStringLiteral("mrMatrizesCobSemana.rtm"), geral},         {QStringLiteral("mrMatrizesCobGrupo.rtm"), geral},
            {QStringLiteral("mrMapaCoberturas.rtm"), geral},            {QStringLiteral("mrMapaCoberturasGrupo.rtm"), geral},
            {QStringLiteral("mrRepCioAborto.rtm"), geral},              {QStringLiteral("mrMapaMaternidade.rtm"), geral},
            {QStringLiteral("multMapaMaternidadeGaldren.rtm"), geral}};
}

// ---------------------------------------------------------------- the pages' extra controls

namespace {

using namespace PaginaRelManejo;

// Expects the page control to exist; a page not found gives null.
QWidget* pagina(TfmrRelManejo& j, const char* nome) { return j.vdPageControl1->findChild<QWidget*>(QLatin1String(nome)); }

void criaControles(TfmrRelManejo& j) {
    // The positions in the grouping list are compared with the TmrSQLMetasSemanais constants when
    // the map is printed, so the items must follow those values.
    if (QWidget* p = pagina(j, "tabMapaCoberturas")) {
        // (the batch grouping is added with the period lists' batch)
        grupo(p, "rgAgrupamentoMapaCob", Traduz(QStringLiteral(" Selecione como você deseja agrupar as coberturas ")),
              {Traduz(QStringLiteral("Por Semana")), Traduz(QStringLiteral("Por Grupo de Cobertura"))}, 0);
        pesquisaRaca(p, "seRacaMapaCob", Traduz(QStringLiteral("&Raça")));
        pesquisaRaca(p, "seRacaReprodutorMapaCob", Traduz(QStringLiteral("Raça do R&eprodutor")));
        if (j.ckMatrizesCobertas) j.ckMatrizesCobertas->SetCaption(Traduz(QStringLiteral("Listar apenas as matri&zes que ainda estão gestantes")));
    }
    if (QWidget* p = pagina(j, "tabRepCioAborto")) {
        periodo(p, "gbPeriodoRepCio", Traduz(QStringLiteral(" Defina o período ")), "edInicioRepCio", "edFimRepCio");
        // The breed lookup goes into the page's filter box, or straight onto the page where there
        // is none.
        pesquisaRaca(j.gbFiltroRepCio ? j.gbFiltroRepCio : p, "seRacaRepCio", Traduz(QStringLiteral("&Raça")));
        // Only a list with fewer than three orders is replaced, so a page that already offers
        // three keeps its items and the user's choice. The minimum height makes room for the third
        // item.
        if (j.rgOrdemRepCio && j.rgOrdemRepCio->Items().size() < 3) {
            j.rgOrdemRepCio->SetItems({Traduz(QStringLiteral("Data")), Traduz(QStringLiteral("Matriz")), Traduz(QStringLiteral("Ciclo"))});
            j.rgOrdemRepCio->SetItemIndex(0);
            j.rgOrdemRepCio->setMinimumHeight(82);
        }
    }
    if (QWidget* p = pagina(j, "tabMapaMaternidade"))
        grupo(p, "rgOrdemMapaMaternidade", Traduz(QStringLiteral(" &Ordenar relatório por ")),
              {Traduz(QStringLiteral("Matriz")), Traduz(QStringLiteral("Dias lactação leitões")), Traduz(QStringLiteral("Baia"))}, 1);
}

// ---------------------------------------------------------------- the launchers

bool marcado(const TvdCheckBox* c) { return c && c->Checked(); }
// No choice and a missing group both read as the first item.
int indice(TvdRadioGroup* r) { return r ? qMax(0, r->ItemIndex()) : 0; }
int inteiro(const TvdEdit* e) { return e ? e->text().trimmed().toInt() : 0; }
// Zero and negative numbers become an empty text, the form in which the queries are told that
// there is no bound.
QString textoPositivo(int n) { return n > 0 ? QString::number(n) : QString(); }
// isVisibleTo() also takes into account the containers between the lookup and its window. A lookup
// in a hidden panel therefore filters nothing, even if a code is still chosen in it.
QString codigo(QWidget* pai, const char* nome, const char* campo) {
    auto* s = achado<TvdSearch>(pai, nome);
    return s && s->isVisibleTo(s->window()) ? CodigoEscolhido(s, campo) : QString();
}
QDate dataDe(QWidget* pai, const char* nome) {
    auto* d = achado<TvdDate>(pai, nome);
    // A date edit whose GetData throws counts as having no date, so the launcher goes on to its
    // period check with an invalid QDate.
    try {
        return d ? d->GetData() : QDate();
    } catch (const std::exception&) {
        return {};
    }
}

std::shared_ptr<const IConjuntoDados> dados(TvdQuery* q) { return ConjuntoDaConsulta(*q); }

// With comAux the second query is attached as "ppAux", so qyAux must be open by then. qyGeral must
// be open in every case.
void imprime(TfmrRelManejo& j, const QString& modelo, bool comAux = false) {
    j.Base().ImprimeDataSet(dados(j.qyGeral), modelo, [&](TRelatorio& r) {
        if (comAux) r.DefineDados(QStringLiteral("ppAux"), dados(j.qyAux));
    });
}

// The period and the choice of animals are checked before the query runs, and each failure leaves
// by an exception, which also takes the progress object down.
void ImprimeListaTarefas(TfmrRelManejo& j, const QString& fase) {
    TProgressoRelManejo progresso(j, 10);
    const TFiltrosRelManejo f = j.LeFiltros();
    ValidaPeriodoDatas(f.inicio, f.fim, j.edInicioPlanilha);
    // The piglet box counts only while it is not hidden; the other three go by their tick alone.
    const TmrSQLPlanilhaTrabalho::TGruposPlanilha g =
        GruposListaTarefas(fase, marcado(j.ckPlanilhaMarrasVazias), marcado(j.ckPlanilhaGestantes), marcado(j.ckPlanilhaLactantes),
                           marcado(j.ckPlanilhaLeitoes) && !(j.ckPlanilhaLeitoes && j.ckPlanilhaLeitoes->isHidden()));
    // The check is for the list without a phase. With a phase the groups come from its number and
    // the boxes do not matter, so asking the user to tick one would be no help.
    if (fase.isEmpty() && !g.marrasVazias && !g.gestantes && !g.lactantes && !g.leitoesLotes) {
        MensagemErro(MensagemNenhumAnimalTarefas());
        if (j.gbOpcoesPlanilha) j.gbOpcoesPlanilha->setFocus();
        // The user has already been told what is wrong and the focus is on the options; the
        // exception only stops the launcher before the query.
        throw EAbortSilencioso();
    }
    TmrSQLPlanilhaTrabalho::RetornaPlanilhaTrabalho(*j.qyGeral, progresso.Dados(), fase, g, f.inicio, f.fim, f.ordem);
    // Ended before printing, so that the progress window is not left over the preview.
    progresso.Encerra();
    imprime(j, QStringLiteral("mrPlanilhaTrabalhoResumida.rtm"));
}

// The values both forecasts read, checked.
struct TPrevisaoLida {
    TFiltrosRelManejo f;
    QDate inicio, fim;
    QString de, ate, minimo;
};
// Reads one of two kinds of limit and leaves the other empty: with a period, the dates and the
// typed minimum; without one, the day range and the farm's goal as the minimum. The queries
// receive both kinds, so the one not in use has to be blank or invalid. `meta` is the gestation or
// the lactation goal, depending on the caller.
TPrevisaoLida lePrevisao(TfmrRelManejo& j, double meta) {
    TPrevisaoLida p;
    p.f = j.LeFiltros();
    p.minimo = DiasMinimosPrevisao(false, {}, meta);
    if (p.f.previsaoPorPeriodo) {
        ValidaPeriodoDatas(p.f.inicio, p.f.fim, j.edInicioPrevisao);
        p.inicio = p.f.inicio;
        p.fim = p.f.fim;
        p.minimo = DiasMinimosPrevisao(true, p.f.diasMinimos, meta);
    } else {
        ValidaFaixaValores(p.f.diasDe, p.f.diasAte, j.edDiasDe);
        // a blank or zero bound is no bound (a "0" would ask for at most 0 days)
        p.de = textoPositivo(p.f.diasDe);
        p.ate = textoPositivo(p.f.diasAte);
    }
    return p;
}

void ImprimePrevisaoPartos(TfmrRelManejo& j) {
    const TPrevisaoLida p = lePrevisao(j, ContextoGranja.DiasGestacao_R);
    const TFiltrosRelManejo& f = p.f;
    const QString modelo = ModeloPrevisaoPartos(f.mostrarRealizados, f.tipoPrevisao == 1);
    // The realised report needs two result sets from the same query function, told apart by its
    // flag: qyGeral for the main data and qyAux for "ppAux". The expected report fills qyGeral
    // alone.
    if (f.mostrarRealizados) {
        TmrSQLPrevisoesMatrizes::RetornaCoberturasPrevisaoParto(*j.qyGeral, p.de, p.inicio, p.fim, p.ate, f.cdRaca, f.cdRacaReprodutor,
                                                                p.minimo, {}, f.ciclo, false, false, f.ordem);
        TmrSQLPrevisoesMatrizes::RetornaCoberturasPrevisaoParto(*j.qyAux, p.de, p.inicio, p.fim, p.ate, f.cdRaca, f.cdRacaReprodutor,
                                                                j.edDiasMinimoPrevisao->text().trimmed(), {}, f.ciclo, true, false, f.ordem);
    } else {
        TmrSQLPrevisoesMatrizes::RetornaPrevisaoPartos(*j.qyGeral, p.de, p.inicio, p.fim, p.ate, f.cdRaca, f.cdRacaReprodutor, p.minimo,
                                                       f.ciclo, f.tipoPrevisao == 1, f.ordem);
        // The expected-farrowing templates read "ppAux" as well, so qyAux must be open even with
        // nothing to show. The condition is meant to match no company, which gives an open set
        // without rows. It also replaces whatever an earlier report left in this shared query.
        j.qyAux->Close();
        j.qyAux->SQL() = QStringList{QStringLiteral("SELECT * FROM emrEmpresa WHERE cdEmpresa = -99")};
        j.qyAux->Open();
    }
    imprime(j, modelo, true);
}

void ImprimePrevisaoDesmames(TfmrRelManejo& j) {
    // The same reading as for the farrowings, but the default minimum is the lactation goal.
    const TPrevisaoLida p = lePrevisao(j, ContextoGranja.DiasLactacao_R);
    const TFiltrosRelManejo& f = p.f;
    if (f.mostrarRealizados)
        TmrSQLPrevisoesMatrizes::RetornaPrevisaoDesmamesRealizados(*j.qyGeral, p.de, p.inicio, p.fim, p.ate, f.cdRaca, f.cdRacaReprodutor,
                                                                   p.minimo, {}, false, f.ordem);
    else
        TmrSQLPrevisoesMatrizes::RetornaPrevisaoDesmames(*j.qyGeral, p.de, p.inicio, p.fim, p.ate, f.cdRaca, f.cdRacaReprodutor, p.minimo,
                                                         f.ordem);
    imprime(j, ModeloPrevisaoDesmames(f.mostrarRealizados, vdAplicacao.GetMultiLanguage()));
}

// Works in two passes over qyGeral: the first counts the sows that qualify, the second replaces
// that result with the evaluation that is printed. The worst sows are then previewed inside a
// transaction, the best ones without it.
void ImprimeProdutividadeMatriz(TfmrRelManejo& j) {
    const TFiltrosRelManejo f = j.LeFiltros();
    // The number is a count or a percentage depending on the radio button, and zero makes no sense
    // as either, so it is refused before any query runs.
    if (f.quantidade < 1) {
        MensagemAtencao(MensagemNumeroMatrizesProdutividade());
        if (j.nuMatrizes) j.nuMatrizes->setFocus();
        throw EAbortSilencioso();
    }
    const QString estado = EstadoProdutividade(f.selecao);
    const QString de = textoPositivo(f.diasDe), ate = textoPositivo(f.diasAte);
    // Needed even when a plain count was typed, since the evaluation below receives the number of
    // qualified sows in both cases.
    const int qualificadas = TmrSQLAnaliseProdutividade::RetornaAnaliseProdutividade(*j.qyGeral, estado, f.cdRaca, f.cdSala, de, ate,
                                                                                     f.tresOuMaisPartos);
    const bool percentual = j.rbPercentual && j.rbPercentual->isChecked();
    const int quantidade = QuantidadeProdutividade(percentual, f.quantidade, qualificadas);
    for (const char* tabela : {"FichaMatriz", "CobRel", "FichaMatrizResumo"}) RecriaTabelaTemp(QLatin1String(tabela));
    // Item 0 is the best sows, which is also what a missing or unset choice gives. The same value
    // later decides whether the preview may leave marks to confirm.
    const bool melhores = indice(j.rgProdutividadeSelecionar) == 0;
    TmrCustomSQL::TFiltroAvaliacaoMatrizes a;
    a.estado = estado;
    a.racas = f.cdRaca;
    a.salas = f.cdSala;
    a.limiteInferior = de;
    a.limiteSuperior = ate;
    a.descendente = melhores;
    a.exigeTerceiroCiclo = f.tresOuMaisPartos;
    // The limit is already a number of sows: 10 % of 230 qualified is 23. The filters above repeat
    // those of the count, so that the percentage refers to the same group.
    a.limiteLinhas = quantidade;
    a.matrizesAvaliadas = qualificadas;
    a.ordem = indice(j.rgProdutividadeOrdenar);
    mrSQLFirebird.RetornaAvaliacaoMatrizes(*j.qyGeral, a);
    if (melhores) {
        imprime(j, QStringLiteral("mrAnaliseProdutividade.rtm"));
        return;
    }
    // The worst sows: the marks the preview's clicks write stay in one transaction until the
    // user confirms them; leaving it any other way (an error while printing too) undoes them.
    j.AlterouPreDescarte = false;
    // Opened on the connection qyGeral uses and before the preview starts, so that marks written
    // there during the preview fall inside it. The change flag is cleared first, or one left by an
    // earlier preview would bring up the question with nothing changed.
    TEscopoTransacao transacao(*j.qyGeral->Connection(), QStringLiteral("RelAnaliseProdutividade"));
    imprime(j, QStringLiteral("mrAnaliseProdutividade.rtm"));
    // The question is asked only if something was marked. Just the answer 6 goes on to the commit;
    // any other answer rolls back, as does a preview without changes.
    if (!j.AlterouPreDescarte || MensagemConfirmacao(PerguntaPreDescarte()) != 6) {
        transacao.Rollback();
        return;
    }
    try {
        transacao.Commit();
    } catch (const std::exception&) {
        // a refused commit is undone by the connection; the launcher shows nothing of its own
    }
}

// Sets up the week numbering, checks the period, widens it to the grouping and opens either the
// goals (mode 1) or the map. The order matters: the batch limits are read from the day table, so
// it is filled before them, and the map fills it again for its own range afterwards.
void ImprimeCoberturas(TfmrRelManejo& j, int modo) {
    QWidget* p = pagina(j, "tabMapaCoberturas");
    const TGlobaisGranja& g = ContextoGranja;
    const TFiltrosRelManejo f = j.LeFiltros();
    // A blank or unreadable flag reads as 0 and is raised to 1, and a value above 7 is lowered to
    // 7, so the week start is always between 1 and 7.
    const int semanaGranja = qBound(1, g.Flag(QStringLiteral("flInicioSemana")).toInt(), 7);
    // The chosen day counts from 0 and the farm's from 1: the first item is day 1.
    const int semanaEscolhida = f.diaSemanaMapaCobertura + 1;
    TvdQuery& aux = *j.qyAux;
    // The week table numbered from the chosen day for this run, and from the farm's again after.
    struct TSemanas {
        // Puts the farm's numbering back on every way out, including the exceptions of the checks
        // below, and after the preview, since the object lives until the launcher ends.
        TvdQuery& q;
        int granja;
        bool trocada = false;
        ~TSemanas() {
            if (!trocada) return;
            // An exception must not leave a destructor: thrown while another is being handled, it
            // would end the program.
            try {
                mrSQLFirebird.PreencheDatasSemanas(q, QString::number(granja));
            } catch (const std::exception&) {
                // the next report that reads the table fills the missing days again
            }
        }
    } semanas{aux, semanaGranja};
    if (semanaEscolhida != semanaGranja) {
        mrSQLFirebird.PreencheDatasSemanas(aux, QString::number(semanaEscolhida));
        // Set after the refill has succeeded, so a failed one is not followed by an attempt to
        // restore.
        semanas.trocada = true;
    }
    ValidaPeriodoUmAno(f.inicio, f.fim, j.edInicioMapaCob);
    const int agrupamento = indice(achado<TvdRadioGroup>(p, "rgAgrupamentoMapaCob"));
    if (agrupamento == TmrSQLMetasSemanais::PorBanda) {
        // the batches of the chosen dates are read from the day table: its days from a batch
        // before the first to a batch after the last, whatever it held
        if (!UsaGrupos())
            throw EvdErro(MensagemGranjaSemBandas());
        // For a batch of 21 days, dates from 30 June to 5 July prepare the table from 9 June to 26
        // July. The batch holding the first date may begin before it and the one holding the last
        // may end after it, and both edges have to be in the table to be found.
        const int dias = TmrSQLMapaCoberturas::DiasBanda();
        mrSQLFirebird.PreparaDatas(aux, f.inicio.addDays(-dias), f.fim.addDays(dias));
    }
    const TPeriodoMapa periodo = PeriodoMapaCoberturas(
        agrupamento, f.inicio, f.fim, semanaGranja,
        [&](const QDate& d) { return RetornaInicioGrupo(*aux.Connection(), RetornaTabelaTemp(QStringLiteral("Datas")), d); },
        [&](const QDate& d) { return j.RetornaFimBanda(d); });
    // The widened period, not the typed one, is left on the window. It and the week are set on
    // every run, so nothing of an earlier map remains.
    j.InicioMapaCoberturas = periodo.inicio;
    j.FimMapaCoberturas = periodo.fim;
    j.SemanaMapaCoberturas = -999;
    const QString racaFemea = codigo(p, "seRacaMapaCob", "cdRaca"), racaMacho = codigo(p, "seRacaReprodutorMapaCob", "cdRaca");
    TProgressoRelManejo progresso(j, 4);
    progresso.Passo();
    // The two queries take their arguments in different orders: the goals want the male breed
    // before the female and the end before the start, the map the female breed, then start and
    // end, then the male. The types are the same, so a mix-up would compile.
    if (modo == 1)
        TmrSQLMetasSemanais::RetornaMetasSemanais(*j.qyGeral, marcado(j.ckMatrizesCobertas), agrupamento, {}, racaMacho, racaFemea,
                                                  periodo.fim, periodo.inicio);
    else {
        // the map joins each period to the day of its expected farrowings: the days up to them too
        const int dias = qMax(int(g.DiasGestacao_R), 114) + 14;
        // With a gestation of 114 days or less the margin is 128 days, so a period ending on 30
        // June prepares the table up to 5 November; with 116 it is 130. This comes after the
        // period is worked out because the batch limits still needed the earlier contents.
        mrSQLFirebird.PreparaDatas(aux, periodo.inicio, periodo.fim.addDays(dias));
        TmrSQLMapaCoberturas::RetornaMapaCoberturas(*j.qyGeral, racaFemea, periodo.inicio, periodo.fim, racaMacho, agrupamento);
    }
    progresso.Passo();
    progresso.Encerra();
    imprime(j, ModeloCoberturas(modo, agrupamento));
}

void ImprimeRepeticaoCioAborto(TfmrRelManejo& j, int tipo) {
    QWidget* p = pagina(j, "tabRepCioAborto");
    TFiltroRelatorioOcorrencias o;
    // A hidden breed lookup gives an empty code, so it does not restrict the list.
    o.racas = codigo(p, "seRacaRepCio", "cdRaca");
    o.dtInicial = dataDe(p, "edInicioRepCio");
    o.dtFinal = dataDe(p, "edFimRepCio");
    ValidaPeriodoDatas(o.dtInicial, o.dtFinal, achado<TvdDate>(p, "edInicioRepCio"));
    o.tipos = QString::number(tipo);
    o.flAnimal = QStringLiteral("M");
    // The employee filters only while the panel is not hidden; otherwise the field keeps its empty
    // default and a leftover choice has no effect.
    if (j.pnFuncionarioRepCio && !j.pnFuncionarioRepCio->isHidden()) o.cdFuncionario = CodigoEscolhido(j.seFuncionarioRepCio, "cdFuncionario");
    // The list position is not the query's code, so it goes through OrdemOcorrenciasMatrizes
    // first.
    o.ordem = OrdemOcorrenciasMatrizes(indice(j.rgOrdemRepCio));
    TmrSQLSelecaoMatrizes::AbreRelatorioOcorrencias(*j.qyGeral, o);
    imprime(j, QStringLiteral("mrRepCioAborto.rtm"));
}

void ImprimeMapaMaternidade(TfmrRelManejo& j) {
    TProgressoRelManejo progresso(j, 6);
    const TFiltrosRelManejo f = j.LeFiltros();
    progresso.Passo();
    // Zero or blank day limits go out as empty texts, that is, without a bound. The order is the
    // list position itself; criaControles preselects 1, the piglets' lactation days, and a page
    // without the list gives 0.
    mrSQLFirebird.AbreMortesMaternidade(*j.qyGeral, f.cdSala, textoPositivo(f.diasDe), textoPositivo(f.diasAte),
                                        indice(achado<TvdRadioGroup>(pagina(j, "tabMapaMaternidade"), "rgOrdemMapaMaternidade")));
    progresso.Passo();
    progresso.Encerra();
    imprime(j, ModeloMapaMaternidade(ContextoGranja.nmIntegradora));
}

}  // namespace

QDate TfmrRelManejo::RetornaFimBanda(const QDate& data) {
    // The day table has the first word; counting from the base date is only the way out when it
    // gives no valid end.
    const QDate fim = RetornaFimGrupo(Base().Conexao(), RetornaTabelaTemp(QStringLiteral("Datas")), data);
    const int dias = ContextoGranja.nuDiasBanda.trimmed().toInt();
    // Without a usable batch length or base date nothing can be counted, and the invalid date is
    // returned as the answer. A blank length reads as 0 and ends here too.
    if (fim.isValid() || !data.isValid() || dias <= 0 || !ContextoGranja.daBaseBanda.isValid()) return fim;
    // a day the table does not hold: counted from the farm's base date, which starts a batch
    const qint64 resto = ((ContextoGranja.daBaseBanda.daysTo(data) % dias) + dias) % dias;
    // With batches of 21 days from a base of 1 January, 30 January is 29 days on, so 8 into its
    // batch, and the end is 12 days later, 11 February. The second remainder above serves dates
    // before the base: 30 December is -2, becomes 19, and the end is 31 December, the day before
    // the base.
    return data.addDays(dias - resto - 1);
}

void RegistraLancadoresPrevisoes(TfmrRelManejo& j) {
    criaControles(j);
    // value(0) on an empty argument list gives an empty value instead of failing. A task list
    // launched without an argument is therefore the one for the whole farm, and coverings without
    // one print the map.
    const auto texto = [](const TChamadaRelatorio& c) { return c.argumentos.value(0).toString(); };
    const auto numero = [](const TChamadaRelatorio& c) { return c.argumentos.value(0).toInt(); };
    // The launchers keep a reference to the window and read its controls when they run, so they
    // may be called only while it exists.
    j.RegistraLancador(QStringLiteral("ImprimeListaTarefas"), [&j, texto](const TChamadaRelatorio& c) { ImprimeListaTarefas(j, texto(c)); });
    j.RegistraLancador(QStringLiteral("ImprimePrevisaoPartos"), [&j](const TChamadaRelatorio&) { ImprimePrevisaoPartos(j); });
    j.RegistraLancador(QStringLiteral("ImprimePrevisaoDesmames"), [&j](const TChamadaRelatorio&) { ImprimePrevisaoDesmames(j); });
    j.RegistraLancador(QStringLiteral("ImprimeProdutividadeMatriz"), [&j](const TChamadaRelatorio&) { ImprimeProdutividadeMatriz(j); });
    j.RegistraLancador(QStringLiteral("ImprimeCoberturas"), [&j, numero](const TChamadaRelatorio& c) { ImprimeCoberturas(j, numero(c)); });
    j.RegistraLancador(QStringLiteral("ImprimeRepeticaoCioAborto"),
                       [&j, numero](const TChamadaRelatorio& c) { ImprimeRepeticaoCioAborto(j, numero(c)); });
    j.RegistraLancador(QStringLiteral("ImprimeMapaMaternidade"), [&j](const TChamadaRelatorio&) { ImprimeMapaMaternidade(j); });
}
