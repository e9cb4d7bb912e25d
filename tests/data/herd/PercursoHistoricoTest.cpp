// The sow-event forms' walks over a real history (PreencheDadosMatriz on the small farm):
// what a new event is measured from, what surrounds an edited one, and where the walk to
// the last mating finds none.
#include "data/herd/PercursoHistorico.h"
#include "data/herd/TesteRebanhoBase.h"
#include "support/NomeCaso.h"

#include <gtest/gtest.h>

namespace {

const QDate kHoje(2025, 12, 31);

class PercursoHistorico : public TTesteRebanho {
protected:
    THistoricoMatriz Historico(int matriz, QChar op, int chave = -1) {
        const QString k = chave < 0 ? QString() : QString::number(chave);
        mrSQLFirebird.PreencheDadosMatriz(q, QString::number(matriz), kHoje, op, k, k);
        return THistoricoMatriz::Le(q);
    }
    // A sow of farm 1 entered on 01/01/2024.
    int Matriz(const char* id) { return r.InsereMatriz(QString::fromLatin1(id), QDate(2024, 1, 1)); }
};

TEST_F(PercursoHistorico, PartoMedidoDaUltimaCoberturaMesmoComOcorrenciasDepois) {
    const int m = Matriz("501");
    const int cob = r.InsereCobertura(m, 1, QDate(2024, 3, 1));
    r.InsereOcorrencia(m, 8, QDate(2024, 3, 25));
    r.InsereOcorrencia(m, 3, QDate(2024, 4, 2));
    const THistoricoMatriz h = Historico(m, 'P');
    ASSERT_FALSE(h.Vazio());
    EXPECT_EQ(h.FlagMaisRecente(), QLatin1Char('3'));  // the occurrence is the latest row
    const TOperacoesVizinhas v = h.VizinhosInclusao('P', 'G');
    EXPECT_EQ(v.anterior.codigo, QStringLiteral("C"));
    EXPECT_EQ(v.anterior.data, QDate(2024, 3, 1));
    EXPECT_EQ(v.anterior.nome, QStringLiteral("Cobertura"));
    EXPECT_EQ(v.codigoAnterior, cob);
    EXPECT_FALSE(v.proximo.data.isValid());
}

TEST_F(PercursoHistorico, CoberturaDeGestanteDesmamadaMedidaDaUltimaCobertura) {
    // Mated during lactation, then weaned: she is gestating and her latest event is the weaning.
    const int m = Matriz("502");
    const int c1 = r.InsereCobertura(m, 1, QDate(2024, 1, 10));
    r.InserePartos(m, c1, 1, QDate(2024, 5, 3), 11);
    const int c2 = r.InsereCobertura(m, 2, QDate(2024, 5, 20));
    const int desmame = r.InsereDesmame(m, c1, 1, QDate(2024, 5, 24), 10);
    const THistoricoMatriz h = Historico(m, 'C');
    ASSERT_EQ(h.FlagMaisRecente(), QLatin1Char('D'));

    const TOperacoesVizinhas gestante = h.VizinhosInclusao('C', 'G');
    EXPECT_EQ(gestante.anterior.codigo, QStringLiteral("C"));
    EXPECT_EQ(gestante.codigoAnterior, c2);
    EXPECT_EQ(gestante.anterior.data, QDate(2024, 5, 20));

    // An empty sow whose latest event is her weaning is measured from that weaning.
    const TOperacoesVizinhas vazia = h.VizinhosInclusao('C', 'V');
    EXPECT_EQ(vazia.anterior.codigo, QStringLiteral("D"));
    EXPECT_EQ(vazia.codigoAnterior, desmame);
}

TEST_F(PercursoHistorico, AlteracaoDePartoComMorteDeLeitaoNoMesmoDia) {
    const int m = Matriz("503");
    const int cob = r.InsereCobertura(m, 1, QDate(2024, 2, 1));
    const QDate dia(2024, 5, 26);
    const int parto = r.InserePartos(m, cob, 1, dia, 12, QDateTime(dia, QTime(20, 0)));
    const int morte = r.InsereMorteLeitao(parto, dia, 1);  // registered before the farrowing's row
    const THistoricoMatriz h = Historico(m, 'P', parto);
    const TOperacoesVizinhas v = h.VizinhosAlteracao('P', parto);
    EXPECT_EQ(v.anterior.codigo, QStringLiteral("C"));
    EXPECT_EQ(v.codigoAnterior, cob);
    EXPECT_EQ(v.proximo.codigo, QStringLiteral("O"));
    EXPECT_EQ(v.proximo.data, dia);
    EXPECT_EQ(h.Linhas().first().codigo, morte);
}

TEST_F(PercursoHistorico, AlteracaoDePartoComDesmameEntreCoberturaEParto) {
    // Mated during lactation and weaned before farrowing again: the row before the second
    // farrowing is the weaning, yet the farrowing is measured from its mating.
    const int m = Matriz("504");
    const int c1 = r.InsereCobertura(m, 1, QDate(2024, 1, 10));
    r.InserePartos(m, c1, 1, QDate(2024, 5, 3), 11);
    const int c2 = r.InsereCobertura(m, 2, QDate(2024, 5, 20));
    r.InsereDesmame(m, c1, 1, QDate(2024, 5, 24), 10);
    const int p2 = r.InserePartos(m, c2, 2, QDate(2024, 9, 11), 13);
    const THistoricoMatriz h = Historico(m, 'P', p2);
    const TLocalizacaoRegistro loc = h.LocalizaRegistroHistorico('P', p2);
    EXPECT_EQ(loc.indice, 0);
    EXPECT_FALSE(loc.posteriores);
    EXPECT_TRUE(loc.anteriores);
    ASSERT_EQ(h.Linhas().at(1).flag, QLatin1Char('D'));

    const TOperacoesVizinhas v = h.VizinhosAlteracao('P', p2);
    EXPECT_EQ(v.anterior.codigo, QStringLiteral("C"));
    EXPECT_EQ(v.codigoAnterior, c2);
    EXPECT_FALSE(v.proximo.data.isValid());
}

TEST_F(PercursoHistorico, AlteracaoAchaOsEventosAntesEDepoisDoRegistro) {
    // Sow 101: weaning 05/07/2024, covering 10/07 (edited), return to heat 31/07.
    const THistoricoMatriz h = Historico(r.M1, 'C', r.CobM1C2a);
    const TLocalizacaoRegistro loc = h.LocalizaRegistroHistorico('C', r.CobM1C2a);
    ASSERT_GT(loc.indice, 0);
    EXPECT_TRUE(loc.posteriores);
    EXPECT_TRUE(loc.anteriores);

    const TOperacoesVizinhas v = h.VizinhosAlteracao('C', r.CobM1C2a);
    EXPECT_EQ(v.proximo.codigo, QStringLiteral("3"));
    EXPECT_EQ(v.proximo.data, QDate(2024, 7, 31));
    EXPECT_EQ(v.proximo.nome, h.Linhas().at(loc.indice - 1).operacao);  // the history's own name
    EXPECT_EQ(v.anterior.codigo, QStringLiteral("D"));
    EXPECT_EQ(v.anterior.data, QDate(2024, 7, 5));
    EXPECT_EQ(v.codigoAnterior, r.DesmM1C1);
}

TEST_F(PercursoHistorico, RegistroUnicoOuAusenteNaoTemVizinhos) {
    // Sow 103 was bought pregnant: her covering is the only row of a mating's history.
    const THistoricoMatriz h = Historico(r.M3, 'C', r.CobM3);
    const TLocalizacaoRegistro loc = h.LocalizaRegistroHistorico('C', r.CobM3);
    EXPECT_EQ(loc.indice, 0);
    EXPECT_FALSE(loc.posteriores);
    EXPECT_FALSE(loc.anteriores);
    const TOperacoesVizinhas unico = h.VizinhosAlteracao('C', r.CobM3);
    EXPECT_FALSE(unico.anterior.data.isValid());
    EXPECT_FALSE(unico.proximo.data.isValid());
    EXPECT_EQ(unico.codigoAnterior, -1);

    // A key the history does not hold: the walk ends at the last row and finds nothing.
    const THistoricoMatriz m1 = Historico(r.M1, 'C', 999999);
    const TLocalizacaoRegistro fora = m1.LocalizaRegistroHistorico('C', 999999);
    EXPECT_EQ(fora.indice, -1);
    EXPECT_TRUE(fora.posteriores);
    EXPECT_FALSE(fora.anteriores);
    const TOperacoesVizinhas nada = m1.VizinhosAlteracao('C', 999999);
    EXPECT_FALSE(nada.anterior.data.isValid());
    EXPECT_FALSE(nada.proximo.data.isValid());
}

TEST_F(PercursoHistorico, MesmoDiaOrdenadoPelaPrioridade) {
    // A piglet death typed before the farrowing on the same day still ranks after it.
    const int m = Matriz("505");
    const int cob = r.InsereCobertura(m, 1, QDate(2024, 1, 10));
    const QDate dia(2024, 5, 5);
    const int parto = r.InserePartos(m, cob, 1, dia, 10, QDateTime(dia, QTime(23, 0)));
    const int morte = r.InsereMorteLeitao(parto, dia, 2);
    const TOperacoesVizinhas v = Historico(m, 'D').VizinhosInclusao('D', 'L');
    EXPECT_EQ(v.anterior.codigo, QStringLiteral("O"));
    EXPECT_EQ(v.codigoAnterior, morte);
}

TEST_F(PercursoHistorico, HistoricoVazioNaoDeixaOperacaoAnterior) {
    const int m = Matriz("506");
    for (QChar op : {QLatin1Char('C'), QLatin1Char('P'), QLatin1Char('D')}) {
        const TOperacoesVizinhas v = THistoricoMatriz().VizinhosInclusao(op, 'V');
        EXPECT_FALSE(v.anterior.data.isValid()) << op.toLatin1();
        EXPECT_EQ(v.codigoAnterior, -1) << op.toLatin1();
    }
    // A farrowing's history without a covering: the walk stops at the end, nothing to measure from.
    r.InsereOcorrencia(m, 5, QDate(2024, 2, 1));
    const THistoricoMatriz h = Historico(m, 'P');
    ASSERT_EQ(h.FlagMaisRecente(), QLatin1Char('5'));
    const TOperacoesVizinhas v = h.VizinhosInclusao('P', 'G');
    EXPECT_FALSE(v.anterior.data.isValid());
    EXPECT_TRUE(v.anterior.codigo.isEmpty());
    EXPECT_EQ(v.codigoAnterior, -1);
}

// Hand-made histories (newest first) for the walks' ends.
struct CasoPercurso {
    const char* nome;
    QList<TLinhaHistorico> linhas;
    bool alteracao;
    QChar operacao, estado;
    int chave;
    int codigoAnterior;  // -1: none
    int codigoProximoEsperado;  // the next row's key, -1: none
};

void PrintTo(const CasoPercurso& c, std::ostream* os) { *os << c.nome; }

TLinhaHistorico L(char flag, int dia, int codigo) { return {QDate(2024, 6, dia), QLatin1Char(flag), QString(), codigo}; }

class PercursoCasos : public ::testing::TestWithParam<CasoPercurso> {};

TEST_P(PercursoCasos, AnteriorEProximo) {
    const CasoPercurso& c = GetParam();
    const THistoricoMatriz h(c.linhas);
    const TOperacoesVizinhas v = c.alteracao ? h.VizinhosAlteracao(c.operacao, c.chave) : h.VizinhosInclusao(c.operacao, c.estado);
    EXPECT_EQ(v.codigoAnterior, c.codigoAnterior);
    EXPECT_EQ(v.anterior.data.isValid(), c.codigoAnterior >= 0);
    int proximo = -1;
    for (const TLinhaHistorico& l : c.linhas)
        if (v.proximo.data.isValid() && l.data == v.proximo.data && QString(l.flag) == v.proximo.codigo) proximo = l.codigo;
    EXPECT_EQ(proximo, c.codigoProximoEsperado);
    if (v.anterior.data.isValid()) EXPECT_FALSE(v.anterior.nome.isEmpty());  // the generic name when the row has none
}

INSTANTIATE_TEST_SUITE_P(
    PercursoHistorico, PercursoCasos,
    ::testing::Values(
        CasoPercurso{"parto sem cobertura antes do desmame", {L('P', 20, 9), L('D', 19, 8), L('E', 1, 5)}, true, 'P', 'G', 9, -1, -1},
        CasoPercurso{"parto com doacao antes", {L('P', 20, 9), L('S', 19, 8), L('O', 18, 4), L('C', 2, 3)}, true, 'P', 'G', 9, 3, -1},
        CasoPercurso{"parto com recebimento e parto seguinte", {L('D', 25, 10), L('P', 20, 9), L('R', 20, 8), L('C', 2, 3)}, true, 'P', 'G',
                     9, 3, 10},
        CasoPercurso{"morte de leitao nao pula ate a cobertura", {L('O', 20, 9), L('D', 19, 8), L('C', 2, 3)}, true, 'O', 'L', 9, 8, -1},
        CasoPercurso{"cobertura de gestante sem cobertura no historico", {L('D', 20, 7), L('P', 1, 6)}, false, 'C', 'G', 0, -1, -1},
        CasoPercurso{"cobertura de vazia depois de aborto", {L('4', 20, 7), L('C', 1, 6)}, false, 'C', 'V', 0, 7, -1},
        CasoPercurso{"desmame depois do parto", {L('P', 20, 7), L('C', 1, 6)}, false, 'D', 'L', 0, 7, -1}),
    [](const ::testing::TestParamInfo<CasoPercurso>& i) { return NomeCaso(i.param.nome); });

}  // namespace
