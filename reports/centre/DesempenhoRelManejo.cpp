/*
 * Turns the choices of the report window, passed in as plain structs and numbers, into what a
 * performance report needs before it prints: its sections, the phase list, the grouping code and
 * the messages that stop it. DefineSecoes comes first, since ListaFasesSelecionadas reads its
 * result and that list in turn goes into ValidaDesempenho; the grouping codes lead to the period
 * limit in the same way. The functions keep no state, and an empty message means the check passed.
 */
#include "reports/centre/DesempenhoRelManejo.h"
#include "reports/centre/ModelosRelManejo.h"

#include "core/text/Traduz.h"

#include <QStringList>

// Codes outside 3 to 6 give false, so ListaFasesSelecionadas can loop over the lot phases without
// knowing the fields.
bool TSecoesDesempenho::Fase(int fase) const {
    switch (fase) {
    case 3: return preCreche;
    case 4: return creche;
    case 5: return recria;
    case 6: return terminacao;
    default: return false;
    }
}

TSecoesDesempenho DefineSecoes(const TEntradaSecoes& e) {
    TSecoesDesempenho s;
    // Production systems H and T get neither the herd section nor the sow indices in the general
    // report; the phase boxes are taken as they come.
    const bool comMatrizes = e.flSPS != QLatin1String("H") && e.flSPS != QLatin1String("T");
    if (e.tipo == QLatin1Char('G')) {
        s.plantel = comMatrizes;
        s.reproducaoGeral = s.reproducao = e.reproducao;
        s.maternidade = e.maternidade;
        s.preCreche = e.preCreche;
        s.creche = e.creche;
        s.recria = e.recria;
        s.terminacao = e.terminacao;
        // Reads Matrizes(), so it must follow the assignments of reproducao and maternidade above.
        s.indicesMatrizes = comMatrizes && s.Matrizes();
        s.hospital = e.hospital;
        return s;
    }
    // Everything starts off here: R and M turn on one section, L the lot phase of the button, and
    // a button outside 3 to 6 leaves the report without sections.
    s.reproducao = e.tipo == QLatin1Char('R');
    s.maternidade = e.tipo == QLatin1Char('M');
    if (e.tipo == QLatin1Char('L')) {
        s.preCreche = e.faseBotao == 3;
        s.creche = e.faseBotao == 4;
        s.recria = e.faseBotao == 5;
        s.terminacao = e.faseBotao == 6;
    }
    return s;
}

// With maternity, phase 4 and the hospital on, the result is "2,4,9", or "4" without
// incluiMatrizesHospital; with nothing on it is empty, which ValidaDesempenho tests.
QString ListaFasesSelecionadas(const TSecoesDesempenho& s, bool incluiMatrizesHospital) {
    QStringList l;
    if (incluiMatrizesHospital && s.reproducao) l << QStringLiteral("1");
    if (incluiMatrizesHospital && s.maternidade) l << QStringLiteral("2");
    for (int fase = 3; fase <= 6; ++fase)
        if (s.Fase(fase)) l << QString::number(fase);
    if (incluiMatrizesHospital && s.hospital) l << QStringLiteral("9");
    return l.join(QLatin1Char(','));
}

int CodigoAgrupamentoDesempenho(int tipo, int grupo, int periodo) {
    switch (tipo) {
    case 1: return grupo + 1;
    case 2: return periodo + 10;
    case 3: return 20;
    default: return 0;
    }
}

// Code 15 on either side is enough for the lower limit: 11 periods pass with two month groupings
// and fail when one side is the farm batch.
int LimitePeriodosDesempenho(int agrupamentoMatrizes, int agrupamentoFase) {
    return agrupamentoMatrizes == 15 || agrupamentoFase == 15 ? 10 : 12;
}

QString VerificaLimitePeriodos(int periodos, int agrupamentoMatrizes, int agrupamentoFase) {
    const int limite = LimitePeriodosDesempenho(agrupamentoMatrizes, agrupamentoFase);
    if (periodos <= limite) return {};
    // %p is filled in after the translation, so the text looked up is the same for both limits.
    return Traduz(QStringLiteral("O número adequado de colunas para visualização do relatório é de no máximo %p períodos."))
        .replace(QLatin1String("%p"), QString::number(limite));
}

// The first failing check decides the message. The limit of 5 farms holds for grouped reports
// only.
TFalhaDesempenho ValidaDesempenho(const TChecagemDesempenho& c) {
    if (c.tipo == QLatin1Char('G') && c.agrupado && c.fasesComMatrizes.isEmpty())
        return {Traduz(QStringLiteral("Selecione ao menos uma fase para visualizar o relatório.")), true};
    if ((c.tipo == QLatin1Char('R') || c.tipo == QLatin1Char('M')) && c.comparaRacas && !c.racasEscolhidas)
        return {Traduz(QStringLiteral("É necessário selecionar as raças do comparativo."), QStringLiteral("REL DESEMP SELECIONAR RACAS")), false};
    if (c.listaGranjas) {
        if (c.granjasSelecionadas < 1) return {Traduz(QStringLiteral("Selecione ao menos uma granja para visualizar o relatório.")), true};
        if (c.agrupado && c.granjasSelecionadas > 5) return {Traduz(QStringLiteral("É possível selecionar no máximo 5 granjas.")), true};
    }
    return {};
}

bool SemDadosDesempenho(QChar tipo, bool semCoberturas, bool semPartos, bool semDesmames) {
    if (tipo == QLatin1Char('R')) return semCoberturas;
    if (tipo == QLatin1Char('M')) return semPartos && semDesmames;
    return false;
}

QString MensagemSemDadosDesempenho() { return QStringLiteral("Não foram encontradas informações para os parâmetros informados."); }

QList<TModeloRelManejo> ModelosDesempenho() {
    const QString g = QStringLiteral("ppGeral");
    return {{QStringLiteral("mrMirelGeral.rtm"), {g, QStringLiteral("ppAux"), QStringLiteral("ppAux2"), QStringLiteral("ppHospital")}},
            {QStringLiteral("multMirelGeral.rtm"), {g, QStringLiteral("ppAux"), QStringLiteral("ppAux2"), QStringLiteral("ppHospital")}},
            {QStringLiteral("mrMovimentacaoPlantel.rtm"), {g}},
            {QStringLiteral("mrDesempenhoAgrupadoMatrizes.rtm"), {g, QStringLiteral("ppGrupos")}},
            {QStringLiteral("mrMirelGeralAgrupado2.rtm"), {g, QStringLiteral("ppValores")}},
            {QStringLiteral("subMirelGeralAgrupado.rtm"), {g, QStringLiteral("ppValores")}}};
}

QStringList EventosLancadoresDesempenho() {
    return {QStringLiteral("eventoSecaoPlantel"),
            QStringLiteral("eventoSecaoReproducao"),
            QStringLiteral("eventoSecaoMaternidade"),
            QStringLiteral("eventoSecaoFases"),
            QStringLiteral("eventoSecaoHospital"),
            QStringLiteral("eventoSecaoGanhoPeso"),
            QStringLiteral("ppGanhoPesoRebanhoGetText"),
            QStringLiteral("ppCAGanhoPesoRebanhoGetText"),
            QStringLiteral("getFormatacaoCampoEstoqueRelMovimentacao"),
            QStringLiteral("getFormatacaoCampoCustoRelMovimentacao"),
            QStringLiteral("getFormatacaoCampoSaldoRelMovimentacao"),
            QStringLiteral("ppLine4Print"),
            QStringLiteral("ppLine28Print"),
            QStringLiteral("eventoGetLarguraShapeDetalhe")};
}
