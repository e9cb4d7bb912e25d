/*
 * Checks the small herd helpers one by one: goal colours, partner keys, codes built from the
 * current farm, dashboard counters, short texts, the state of a sow without piglets and the guard
 * on worksheet tasks. Where a helper reads ContextoGranja or vdAplicacao, the test sets the value
 * first and then asks, starting from what TesteRebanho has reset. Tests that touch tables build a
 * TBancoFazenda of their own, and questions to the user are answered by lambdas.
 */
#include "ApoioRebanho.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/Contadores.h"
#include "core/herd/CoresMeta.h"
#include "core/herd/GranjaAtual.h"
#include "core/herd/GuardaTarefas.h"
#include "core/herd/Integradora.h"
#include "core/herd/MatrizSemLeitoes.h"
#include "core/herd/TextosRebanho.h"
#include "core/util/Excecoes.h"
#include "support/BancoFazenda.h"

#include <QSignalSpy>

#include <array>

namespace {

TEST_F(TesteRebanho, CoresDasMetas) {
    EXPECT_EQ(RetornaCorTipo(true, 1), 255);
    EXPECT_EQ(RetornaCorTipo(true, 2), 16711680);
    EXPECT_EQ(RetornaCorTipo(true, 3), 32768);
    EXPECT_EQ(RetornaCorTipo(true, 4), 0);
    EXPECT_EQ(RetornaCorTipo(false, 1), 0);
    // The Config variant gives 0 until flUtilizaCorMetaMirel is "S", while the Sempre variant
    // ignores that setting.
    EXPECT_EQ(RetornaCorTipoConfig(1), 0);
    EXPECT_EQ(RetornaCorTipoSempre(1), 255);
    auto& g = ContextoGranja;
    // The target is stored under an upper-case key although ColunaMeta(10) returns mixed case, so
    // the lookup has to bridge the difference for the 12 to be found.
    g.metas.insert(QStringLiteral("TOTALNASCIDOVIVO_M"), 12);
    EXPECT_EQ(ColunaMeta(10), QStringLiteral("TotalNascidoVivo_M"));
    EXPECT_EQ(ColunaMeta(41), QStringLiteral("IdadeSaida_C"));
    EXPECT_EQ(ColunaMeta(65), QStringLiteral("nuLeitoesVendidos_T"));
    EXPECT_EQ(ColunaMeta(69), QStringLiteral("peMortalidadeGest_R"));
    EXPECT_TRUE(ColunaMeta(36).isEmpty());
    // Kind 10 leads to the target 12: 11.9 falls short and returns the second colour, while 12
    // itself counts as reached and returns the first.
    EXPECT_EQ(RetornaCorMeta(10, 1, 2, 11.9), 2);
    EXPECT_EQ(RetornaCorMeta(10, 1, 2, 12), 1);
    // A kind outside the table compares with -1.
    EXPECT_EQ(RetornaCorMeta(99, 1, 2, -1), 1);
    EXPECT_EQ(RetornaCorMeta(99, 1, 2, -1.5), 2);
    EXPECT_EQ(RetornaCorMetaConfig(10, 1, 2, 5), 0);
    g.flUtilizaCorMetaMirel = QStringLiteral("S");
    EXPECT_EQ(RetornaCorMetaConfig(10, 1, 2, 5), 2);
    EXPECT_EQ(RetornaCorTipoConfig(3), 32768);
}

TEST_F(TesteRebanho, ChavesDasIntegradoras) {
    // Upper and lower case in the name do not matter, and the key comes back in its own fixed
    // spelling, which can differ entirely from the name. An empty name counts as PARTICULAR.
    struct {
        const char* nome;
        const char* chave;
    } casos[] = {{"", "PARTICULAR"},   {"quenda", "Kelbo"},   {"UlmBrook", "TRIALIS"}, {"BRISCA", "Norvia"},
                 {"galdren", "Brevan"}, {"orvisto", "Orvisto"}, {"Pollenta", "POLLENTA"}};
    for (const auto& k : casos) EXPECT_EQ(ChaveIntegradora(k.nome), QString::fromUtf8(k.chave)) << k.nome;
    EXPECT_EQ(RetornaRotuloBaixoPeso(), QStringLiteral("Leitões baixa viab."));
    ContextoGranja.nmIntegradora = QStringLiteral("ORVISTO");
    EXPECT_EQ(RetornaRotuloBaixoPeso(), QStringLiteral("Leitões nasc. < 0.6 kg"));
    ContextoGranja.nmIntegradora = QStringLiteral("pollenta");
    EXPECT_EQ(RetornaRotuloBaixoPeso(), QStringLiteral("Leitões nasc. < 1 kg"));
}

TEST_F(TesteRebanho, IntegradoraLidaDoBanco) {
    TAmbienteTeste amb;
    TBancoFazenda banco(amb);
    auto& c = banco.Conexao();
    c.ExecutaComando(QStringLiteral("DELETE FROM emrConfigIntegradora"));
    EXPECT_EQ(RetornaIntegradora(c), QStringLiteral("PARTICULAR"));
    c.ExecutaComando(QStringLiteral("INSERT INTO emrConfigIntegradora (nmIntegradora) VALUES ('Galdren')"));
    EXPECT_EQ(RetornaIntegradora(c), QStringLiteral("Brevan"));
    c.ExecutaComando(QStringLiteral("DELETE FROM emrIntegracaoSistema"));
    // The rows go in as 2, 1, 3, so the expected Alfa before Beta cannot come from insertion
    // order; Gama is left out because its flIntegracaoDisponivel is N.
    c.ExecutaComando(QStringLiteral("INSERT INTO emrIntegracaoSistema (cdIntegracaoSistema, nmSistema, flIntegracaoDisponivel) "
                                    "VALUES (2, 'Beta', 'S')"));
    c.ExecutaComando(QStringLiteral("INSERT INTO emrIntegracaoSistema (cdIntegracaoSistema, nmSistema, flIntegracaoDisponivel) "
                                    "VALUES (1, 'Alfa', 'S')"));
    c.ExecutaComando(QStringLiteral("INSERT INTO emrIntegracaoSistema (cdIntegracaoSistema, nmSistema, flIntegracaoDisponivel) "
                                    "VALUES (3, 'Gama', 'N')"));
    QString nomes;
    // -1 asks for all available systems, while a code such as 3 asks for that one alone and gives
    // false when it is not available.
    EXPECT_TRUE(RetornaSistemasIntegracao(c, -1, nomes));
    EXPECT_EQ(nomes, QStringLiteral("Alfa\r\nBeta"));
    EXPECT_FALSE(RetornaSistemasIntegracao(c, 3, nomes));
    // System 2 is available, so it is the switch of database type that turns the answer to false.
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeMSAccess);
    EXPECT_FALSE(RetornaSistemasIntegracao(c, 2, nomes));
}

TEST_F(TesteRebanho, GranjaAtualECodigosDerivados) {
    DefineEmpresaAtual(QStringLiteral("3"), QStringLiteral("Granja Três"));
    EXPECT_EQ(vdAplicacao.GetEmpresa(), QStringLiteral("3"));
    EXPECT_EQ(FiltroEmpresa(), QStringLiteral("cdEmpresa = 3"));
    // Farm 3 gives -13, its number after a fixed -1, but farm 1 gives plain -1 rather than -11.
    EXPECT_EQ(RetornaLoteTransferenciaConsolidado(), QStringLiteral("-13"));
    EXPECT_EQ(RetornaItemAcessoGranja(), QStringLiteral("-2003"));
    DefineEmpresaAtual(QStringLiteral("1"), QStringLiteral("Granja Um"));
    EXPECT_EQ(RetornaLoteTransferenciaConsolidado(), QStringLiteral("-1"));
}

TEST_F(TesteRebanho, ContadoresDoPainel) {
    // The counters are one shared instance that the fixture does not reset, so alert counts left
    // by one test are still there in the next and have to be set before they are compared.
    auto& cont = TContadoresPainel::Instancia();
    QSignalSpy espia(&cont, &TContadoresPainel::Mensagem);
    cont.AtualizaFase(4, 321);
    cont.AtualizaFase(1, 99);  // not a batch phase: nothing stored, nothing sent
    cont.AtualizaAlertas({1, 2, 3, 4});
    ASSERT_EQ(espia.count(), 2);
    // The message number is the phase plus 1125: phase 4 sends 1129, 2 gives 1127 and 6 gives
    // 1131. A phase without a message, such as 7, gives 0.
    EXPECT_EQ(espia.at(0).at(0).toInt(), 1129);
    EXPECT_EQ(espia.at(1).at(0).toInt(), 1132);
    EXPECT_EQ(cont.Fase(4), 321);
    EXPECT_EQ(cont.Fase(1), 0);
    EXPECT_EQ(cont.Alertas()[3], 4);
    EXPECT_EQ(NumeroMensagemFase(2), 1127);
    EXPECT_EQ(NumeroMensagemFase(6), 1131);
    EXPECT_EQ(NumeroMensagemFase(7), 0);
}

// One animal moved between the composition counters, only on the counts of the same origin.
TEST_F(TesteRebanho, ContadoresDoPainelMudamSoNaMesmaOrigem) {
    auto& cont = TContadoresPainel::Instancia();
    cont.AtualizaAlertas({5, 6, 7, 8}, QStringLiteral("banco|cdEmpresa = 1"));
    QSignalSpy espia(&cont, &TContadoresPainel::Mensagem);
    EXPECT_FALSE(cont.AjustaAlertas(QStringLiteral("banco|cdEmpresa = 2"), 2, 3));
    EXPECT_FALSE(cont.AjustaAlertas({}, 2, 3));
    EXPECT_EQ(cont.Alertas(), (std::array<int, 4>{5, 6, 7, 8}));
    EXPECT_EQ(espia.count(), 0);
    // A move takes one from the first index and adds one to the second, with -1 standing for no
    // counter: {5, 6, 7, 8} becomes {5, 6, 6, 9}, then {6, 6, 6, 9}, then {6, 5, 6, 9}.
    EXPECT_TRUE(cont.AjustaAlertas(QStringLiteral("banco|cdEmpresa = 1"), 2, 3));
    EXPECT_TRUE(cont.AjustaAlertas(QStringLiteral("banco|cdEmpresa = 1"), -1, 0));  // a sow that was not counted
    EXPECT_TRUE(cont.AjustaAlertas(QStringLiteral("banco|cdEmpresa = 1"), 1, -1));  // one that no longer is
    EXPECT_EQ(cont.Alertas(), (std::array<int, 4>{6, 5, 6, 9}));
    ASSERT_EQ(espia.count(), 3);
    EXPECT_EQ(espia.at(0).at(0).toInt(), kMensagemComposicaoRebanho);
    cont.AtualizaAlertas({0, 0, 0, 0});  // counted on nothing: no later move applies
    EXPECT_FALSE(cont.AjustaAlertas(QStringLiteral("banco|cdEmpresa = 1"), 2, 3));
}

TEST_F(TesteRebanho, TextosPequenos) {
    EXPECT_EQ(FormataQuantidadeLeitoes(1), QStringLiteral("1 leitão"));
    EXPECT_EQ(FormataQuantidadeLeitoes(0), QStringLiteral("0 leitões"));
    EXPECT_EQ(RetornaValorOuNull(QStringLiteral("   ")), QStringLiteral("NULL"));
    EXPECT_EQ(RetornaValorOuNull(QStringLiteral("x")), QStringLiteral("x"));
    ContextoGranja.flID1 = QStringLiteral("T");
    EXPECT_EQ(RotuloId1(), QStringLiteral("Tatuagem"));
    EXPECT_TRUE(RotuloId2().isEmpty());
}

TEST_F(TesteRebanho, MatrizSemLeitoesDecideOEstado) {
    // Of the answers tried, only 6 leads to a state, and the option then picks it: 0 gives L, 1
    // gives V. The others give a null QChar, meaning that no state was chosen.
    EXPECT_EQ(EstadoMatrizSemLeitoes(6, 0), QLatin1Char('L'));
    EXPECT_EQ(EstadoMatrizSemLeitoes(6, 1), QLatin1Char('V'));
    EXPECT_TRUE(EstadoMatrizSemLeitoes(7, 1).isNull());
    EXPECT_TRUE(EstadoMatrizSemLeitoes(2, 0).isNull());
    EXPECT_TRUE(EstadoMatrizSemLeitoes(-1, 0).isNull());
    QString perguntada;
    bool cancelar = true;
    // The callback plays the dialog: it writes the chosen option through the reference and returns
    // the answer. cancelar starts as true so that the later check for false proves the flag was
    // passed on.
    const auto resposta = [&](const QString& id, int& opcao, bool mostra) {
        perguntada = id;
        cancelar = mostra;
        opcao = 1;
        return 6;
    };
    EXPECT_EQ(DecideMatrizSemLeitoes(resposta, QStringLiteral("M-77"), false), QLatin1Char('V'));
    EXPECT_EQ(perguntada, QStringLiteral("M-77"));
    EXPECT_FALSE(cancelar);
    EXPECT_TRUE(DecideMatrizSemLeitoes(nullptr, QStringLiteral("M-77"), false).isNull());
}

class GuardaTarefasBanco : public TesteRebanho {
protected:
    void SetUp() override {
        // The base set-up goes first, so farm 1 and the Firebird type are in place before the
        // database is built.
        TesteRebanho::SetUp();
        banco = std::make_unique<TBancoFazenda>(amb);
        banco->Conexao().ExecutaComando(QStringLiteral("INSERT INTO efabRacao (cdRacao) VALUES (5)"));
        banco->Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrVacina (cdVacina) VALUES (8)"));
        // The columns are task, farm, ration and vaccine: ration 5 is used by farm 1 and by farm
        // 2, vaccine 8 by farm 1.
        for (const char* l : {"(1, 1, 5, NULL)", "(2, 2, 5, NULL)", "(3, 1, NULL, 8)"})
            banco->Conexao().ExecutaComando(
                QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdRacao, cdVacina) VALUES ") +
                QLatin1String(l));
    }
    int Tarefas() {
        TvdQuery q(&banco->Conexao());
        q.SQL() << QStringLiteral("SELECT COUNT(*) AS n FROM emrPlanilhaTrabalho");
        q.Open();
        return int(q.FieldByName(QStringLiteral("n")).AsInteger());
    }
    TAmbienteTeste amb;
    std::unique_ptr<TBancoFazenda> banco;
};

TEST_F(GuardaTarefasBanco, RecusaOuApagaAsTarefasDaRacao) {
    QString pergunta;
    // The handler captures this by reference, so changing it from 7 to 6 later turns the reply
    // from refusal to consent without installing a new handler.
    int resposta = 7;
    DefineRespostaMensagens([&](TvdMsgType, const QString& texto) {
        pergunta = texto;
        return resposta;
    });
    EXPECT_THROW(VerificaRacaoPlanilha(banco->Conexao(), 5, QStringLiteral("cdRacao"), QStringLiteral("E"), QStringLiteral("ração")),
                 EAbortSilencioso);
    EXPECT_EQ(pergunta, QStringLiteral("Excluindo esta ração as tarefas associadas a ela nesta granja serão excluídas. \r\n"
                                       "Para manter as tarefas clique em cancelar e edite a tarefa para que utilize outra ração "));
    EXPECT_EQ(Tarefas(), 3);
    resposta = 6;
    VerificaRacaoPlanilha(banco->Conexao(), 5, QStringLiteral("cdRacao"), QStringLiteral("E"), QStringLiteral("ração"));
    EXPECT_EQ(Tarefas(), 2);  // the other farm's task stays
    pergunta.clear();
    VerificaRacaoPlanilha(banco->Conexao(), 9, QStringLiteral("cdVacina"), QStringLiteral("I"), QStringLiteral("vacina"));
    EXPECT_TRUE(pergunta.isEmpty());  // unused: no question
    // With "I" the wording speaks of all farms, where "E" spoke of this farm.
    EXPECT_EQ(ValoresPerguntaTarefas(QStringLiteral("cdVacina"), QStringLiteral("I"), QStringLiteral("vacina")).at(2),
              QStringLiteral("em todas as granjas"));
}

}  // namespace
