/*
 * Checks the translation of short codes into the Portuguese names of events, batch movements,
 * reproductive states, situations and phases, and the choice of message template by previous
 * event. Some names follow the farm's own vocabulary in ContextoGranja. Unknown events and
 * movements give "Indefinida", whereas the other lookups give an empty text.
 */
#include "ApoioRebanho.h"
#include "core/herd/NomesEventos.h"
#include "core/text/MensagensMr.h"

namespace {

TEST_F(TesteRebanho, NomesDosEventos) {
    struct {
        char codigo;
        const char* nome;
    } casos[] = {{'1', "Morte"},          {'3', "Repetição de Cio"}, {'5', "Cio de Leitoa"}, {'6', "Indefinida"},
                 {'9', "Pré-Descarte"},   {'A', "Morte de Macho"},   {'C', "Cobertura"},     {'L', "Mãe de Leite"},
                 {'S', "Doação de Leitão"}, {'Z', "Indefinida"}};
    for (const auto& k : casos) EXPECT_EQ(RetornaNomeEvento(QLatin1Char(k.codigo)), QString::fromUtf8(k.nome)) << k.codigo;
    // The names in the table above rely on the default terms, so the farm's vocabulary is changed
    // only after the loop.
    ContextoGranja.flNome1 = QStringLiteral("M");
    ContextoGranja.flNome3 = QStringLiteral("R");
    EXPECT_EQ(RetornaNomeEvento('5'), QStringLiteral("Cio de Marrã"));
    EXPECT_EQ(RetornaNomeEvento('A'), QStringLiteral("Morte de Reprodutor"));
}

TEST_F(TesteRebanho, NomesDosMovimentosDeLote) {
    // The same letter means different things by phase: F is a declassification in phase 2 and a
    // transfer in phase 4.
    EXPECT_EQ(RetornaNomeMovimentoLote('F', "2"), QStringLiteral("Desclassificação de Leitão"));
    EXPECT_EQ(RetornaNomeMovimentoLote('F', "4"), QStringLiteral("Transferência entre Fases"));
    EXPECT_EQ(RetornaNomeMovimentoLote('V', "6"), QStringLiteral("Venda de Cevado"));
    ContextoGranja.flNome2 = QStringLiteral("T");
    EXPECT_EQ(RetornaNomeMovimentoLote('V', "6"), QStringLiteral("Venda de Terminado"));
    // The term set in flNome2 replaces "Cevado" in phase 6 only; phase 4 still sells "Leitão".
    EXPECT_EQ(RetornaNomeMovimentoLote('V', "4"), QStringLiteral("Venda de Leitão"));
    EXPECT_EQ(RetornaNomeMovimentoLote('R', "4"), QStringLiteral("Reposição Interna"));
    EXPECT_EQ(RetornaNomeMovimentoLote('X', "4"), QStringLiteral("Indefinida"));
}

TEST_F(TesteRebanho, EstadosSituacoesEFases) {
    // The second argument picks the wording: "1" names the state, "2" describes the sow. Another
    // value gives an empty text.
    EXPECT_EQ(RetornaEstadoReprodutivo('G', "1"), QStringLiteral("Gestação"));
    EXPECT_EQ(RetornaEstadoReprodutivo('L', "2"), QStringLiteral("Lactante"));
    EXPECT_EQ(RetornaEstadoReprodutivo('V', "2"), QStringLiteral("Vazia"));
    EXPECT_TRUE(RetornaEstadoReprodutivo('G', "3").isEmpty());
    EXPECT_TRUE(RetornaEstadoReprodutivo('X', "1").isEmpty());
    // Here the second argument sets the grammatical gender, feminine for M and masculine for R.
    EXPECT_EQ(RetornaSituacaoAnimal('D', "M"), QStringLiteral("Descartada"));
    EXPECT_EQ(RetornaSituacaoAnimal('D', "R"), QStringLiteral("Descartado"));
    EXPECT_TRUE(RetornaSituacaoAnimal('B', "M").isEmpty());
    EXPECT_EQ(RetornaNomeFaseCodigo('4'), QStringLiteral("Creche"));
    EXPECT_EQ(RetornaNomeFaseCodigo('A'), QStringLiteral("vazio"));
    EXPECT_EQ(RetornaNomeFaseCodigo('F'), QStringLiteral("fechado"));
    // Code 7 is empty here, although RetornaNomeFase calls it "Creche".
    EXPECT_TRUE(RetornaNomeFaseCodigo('7').isEmpty());
}

TEST_F(TesteRebanho, ModeloPeloEventoAnterior) {
    // The templates differ because Portuguese articles must agree with the previous event's name:
    // "da última Cobertura" for C, "do último Parto" for P, and a neutral "de" for codes such as
    // E.
    for (const char* c : {"1", "2", "9", "E", "L", "M", "N", "V"}) EXPECT_EQ(RetornaMensagemEvento(c), msg_eDataOperacaoGeral) << c;
    for (const char* c : {"3", "7", "8", "C", "O", "S"}) EXPECT_EQ(RetornaMensagemEvento(c), msg_eDataOperacaoFem) << c;
    for (const char* c : {"4", "5", "D", "P", "R"}) EXPECT_EQ(RetornaMensagemEvento(c), msg_eDataOperacaoMasc) << c;
    EXPECT_TRUE(RetornaMensagemEvento("6").isEmpty());
    EXPECT_TRUE(RetornaMensagemEvento("").isEmpty());
    EXPECT_EQ(RetornaMensagemLote("L"), msg_eOperacaoMatriz2);
    EXPECT_EQ(RetornaMensagemLote("G"), msg_eOperacaoMatriz);
}

}  // namespace
