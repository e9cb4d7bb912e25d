// The seeded texts put in the farm's language: once per change of language, the keys and
// their fallbacks, the cuts, the interval texts both ways, and the version read as a number.
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "maintenance/TraducaoBanco.h"
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// A small Spanish file of the test's own: TAREFA_05 is left out on purpose.
const char* const kLinguagem =
    "[SP]\n"
    "PLANTEL REPRODUTIVO\tPlantel reproductor\n"
    "GESTACAO\tGestación\n"
    "MATERNIDADE\tMaternidad\n"
    "PRE-CRECHE\tPre-destete\n"
    "CRECHE\tDestete\n"
    "RECRIA\tRecría\n"
    "TERMINACAO\tTerminación\n"
    "LEITOES DESCLASSIFICADOS\tLechones desclasificados\n"
    "AVALIACAO\tEvaluación\n"
    "LOTE_DESCLASSIFICADOS\tDESCLASIFICADOS\n"
    "MORTE\tMUERTE\n"
    "DESCLASSIFICACAO\tDESCLASIFICACIÓN\n"
    "BLOQUEIO\tBLOQUEO\n"
    "NORMAL\tNORMAL ES\n"
    "CAUSA_03\tCerdas d'Ouro\n"
    "CICLO_07\tCiclo\n"
    "TAREFA_01\tRACIÓN\n"
    "RACAO INICIAL\tRación inicial para lechones destet\n";

class TraducaoBanco : public ::testing::Test {
protected:
    TvdConnection& c() { return banco.Conexao(); }
    QString Valor(const QString& sql) {
        QSqlQuery q = c().Executa(sql);
        const QString v = q.next() ? q.value(0).toString() : QStringLiteral("<nenhuma>");
        q.finish();
        return v;
    }
    void Executa(const QString& sql) {
        c().BeginTrans();
        c().ExecutaComando(sql);
        c().CommitTrans();
    }
    TParametrosTraducaoBanco Parametros(TipoIdioma idioma, const QString& versao = QStringLiteral("7.2.5.3")) {
        TParametrosTraducaoBanco p;
        p.idioma = TFabricaIdioma::GetInstance(idioma);
        p.arquivo = amb.Arquivo(QStringLiteral("Linguagem.txt"));
        p.versaoPrograma = versao;
        return p;
    }
    // Every row of the tables the translation writes.
    QByteArray Soma() {
        const char* const consultas[] = {
            "SELECT cdFase, nmFase FROM emrFase ORDER BY 1",
            "SELECT cdLote, nmLote FROM emrLote WHERE cdLote < 0 ORDER BY 1",
            "SELECT cdTipoOcorrencia, nmTipoOcorrencia FROM emrTipoOcorrencia ORDER BY 1",
            "SELECT cdTipoParto, nmTipoParto FROM emrTipoParto ORDER BY 1",
            "SELECT cdConta, nmConta FROM evdConta ORDER BY 1",
            "SELECT cdCausa, nmCausa FROM emrCausa ORDER BY 1",
            "SELECT cdGrupoConta, nmGrupoConta FROM evdGrupoConta ORDER BY 1",
            "SELECT cdEstoqueMatrizSituacaoIdeal, Ciclo FROM emrEstoqueMatrizSituacaoIdeal ORDER BY 1",
            "SELECT cdTarefaPlanilhaTrabalho, nmTarefa FROM emrTarefaPlanilhaTrabalho ORDER BY 1",
            "SELECT cdUnidade, nmUnidade FROM emrUnidade ORDER BY 1",
            "SELECT cdGrupoRacao, nmGrupoRacao FROM efabGrupoRacao ORDER BY 1",
            "SELECT cdGrupoIngrediente, nmGrupoIngrediente FROM efabGrupoIngrediente ORDER BY 1",
            "SELECT cdTarefaTipoAnimal, nmIntervalo, unidade FROM emrTarefaTipoAnimal ORDER BY 1",
            "SELECT tipo, cdIntervalo, descricao FROM evdConfigIntervalo ORDER BY 1, 2",
            "SELECT nmEntidade FROM evdEntidade WHERE cdEntidade = 0",
            "SELECT flIdioma, flquillet FROM emrConfig",
        };
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const char* sql : consultas) {
            QSqlQuery q = c().Executa(QString::fromLatin1(sql));
            while (q.next())
                for (int i = 0; i < 3 && q.value(i).isValid(); ++i) h.addData((q.value(i).toString() + '|').toUtf8());
            q.finish();
        }
        return h.result();
    }

    void SetUp() override {
        amb.EscreveArquivo(QStringLiteral("Linguagem.txt"), QString::fromUtf8(kLinguagem));
        Executa("INSERT INTO efabGrupoRacao (cdGrupoRacao, nmGrupoRacao) VALUES (901, 'RACAO INICIAL')");
        Executa("INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) "
                "VALUES ('TST', 1, 0, 7, 'Abaixo de 7 dias')");
    }

    TAmbienteTeste amb;
    TBancoFazenda banco{amb};
};

TEST_F(TraducaoBanco, MesmoIdiomaSemPendenciaNaoEscreveNada) {
    Executa("UPDATE emrConfig SET flIdioma = 2, flquillet = 'N'");
    const QByteArray antes = Soma();
    EXPECT_FALSE(TraduzBanco(c(), Parametros(TipoIdioma::SP)));
    EXPECT_EQ(Soma(), antes);
}

TEST_F(TraducaoBanco, PendenciaTraduzMesmoSemMudarIdioma) {
    Executa("UPDATE emrConfig SET flIdioma = 2, flquillet = 's'");
    EXPECT_TRUE(TraduzBanco(c(), Parametros(TipoIdioma::SP)));
    EXPECT_EQ(Valor("SELECT nmFase FROM emrFase WHERE cdFase = 2"), "Maternidad");
    EXPECT_EQ(Valor("SELECT flquillet FROM emrConfig"), "N");
}

TEST_F(TraducaoBanco, MudancaParaEspanholReescreveOsTextos) {
    ASSERT_EQ(Valor("SELECT flIdioma FROM emrConfig"), "0");
    const QString tarefa5 = Valor("SELECT nmTarefa FROM emrTarefaPlanilhaTrabalho WHERE cdTarefaPlanilhaTrabalho = 5");
    const QString unidade1 = Valor("SELECT nmUnidade FROM emrUnidade WHERE cdUnidade = 1");
    QStringList log;
    EXPECT_TRUE(TraduzBanco(c(), Parametros(TipoIdioma::SP), [&](const QString& l) { log << l; }));

    const QStringList fases = {"Plantel reproductor", "Gestación", "Maternidad", "Pre-destete", "Destete",
                               "Recría", "Terminación", "Lechones desclasificados", "Evaluación"};
    for (int f = 0; f <= 8; ++f)
        EXPECT_EQ(Valor(QStringLiteral("SELECT nmFase FROM emrFase WHERE cdFase = %1").arg(f)), fases[f]) << f;
    EXPECT_EQ(Valor("SELECT nmLote FROM emrLote WHERE cdLote = -2000"), "DESCLASIFICADOS");
    EXPECT_EQ(Valor("SELECT nmTipoOcorrencia FROM emrTipoOcorrencia WHERE cdTipoOcorrencia = 1"), "MUERTE");
    EXPECT_EQ(Valor("SELECT nmTipoParto FROM emrTipoParto WHERE cdTipoParto = 1"), "NORMAL ES");
    EXPECT_EQ(Valor("SELECT nmTarefa FROM emrTarefaPlanilhaTrabalho WHERE cdTarefaPlanilhaTrabalho = 1"), "RACIÓN");
    EXPECT_EQ(Valor("SELECT nmTarefa FROM emrTarefaPlanilhaTrabalho WHERE cdTarefaPlanilhaTrabalho = 5"), tarefa5);
    EXPECT_EQ(Valor("SELECT nmUnidade FROM emrUnidade WHERE cdUnidade = 1"), unidade1) << "sem chave no arquivo";
    EXPECT_EQ(Valor("SELECT nmGrupoRacao FROM efabGrupoRacao WHERE cdGrupoRacao = 901"),
              QString::fromUtf8("Ración inicial para lechones destet").left(29));
    EXPECT_EQ(Valor("SELECT Ciclo FROM emrEstoqueMatrizSituacaoIdeal WHERE cdEstoqueMatrizSituacaoIdeal = 7"), "> Ciclo 7");
    EXPECT_EQ(Valor("SELECT Ciclo FROM emrEstoqueMatrizSituacaoIdeal WHERE cdEstoqueMatrizSituacaoIdeal = 3"), "3");
    EXPECT_EQ(Valor("SELECT nmCausa FROM emrCausa WHERE cdCausa = 3"), "Cerdas d'Ouro");
    EXPECT_EQ(Valor("SELECT descricao FROM evdConfigIntervalo WHERE tipo = 'TST'"), QString::fromUtf8("Menos de 7 días"));
    EXPECT_EQ(Valor("SELECT flIdioma FROM emrConfig"), "2");
    EXPECT_EQ(Valor("SELECT flquillet FROM emrConfig"), "N");
    EXPECT_TRUE(log.contains(QStringLiteral("* * * *  TRADUÇÃO FINALIZADA * * * *"))) << log.join('\n').toStdString();

    // Back in Portuguese, the interval text reads as before.
    EXPECT_TRUE(TraduzBanco(c(), Parametros(TipoIdioma::PT)));
    EXPECT_EQ(Valor("SELECT descricao FROM evdConfigIntervalo WHERE tipo = 'TST'"), "Abaixo de 7 dias");
    EXPECT_EQ(Valor("SELECT nmFase FROM emrFase WHERE cdFase = 2"), "Maternidade");
    EXPECT_EQ(Valor("SELECT flIdioma FROM emrConfig"), "0");
}

struct TCasoOcorrencia6 {
    const char* nome;
    const char* atual;
    const char* esperado;
};
class TraducaoOcorrencia6 : public TraducaoBanco, public ::testing::WithParamInterface<TCasoOcorrencia6> {};

TEST_P(TraducaoOcorrencia6, BloqueioSoQuandoAGranjaAssimONomeou) {
    Executa(QStringLiteral("UPDATE emrTipoOcorrencia SET nmTipoOcorrencia = '%1' WHERE cdTipoOcorrencia = 6")
                .arg(QString::fromUtf8(GetParam().atual)));
    ASSERT_TRUE(TraduzBanco(c(), Parametros(TipoIdioma::SP)));
    EXPECT_EQ(Valor("SELECT nmTipoOcorrencia FROM emrTipoOcorrencia WHERE cdTipoOcorrencia = 6"),
              QString::fromUtf8(GetParam().esperado));
}

INSTANTIATE_TEST_SUITE_P(Casos, TraducaoOcorrencia6,
                         ::testing::Values(TCasoOcorrencia6{"Bloqueio", "Bloqueio", "BLOQUEO"},
                                           TCasoOcorrencia6{"Desclassificacao", "DESCLASSIFICAÇÃO", "DESCLASIFICACIÓN"},
                                           TCasoOcorrencia6{"OutroNome", "BLOQ", "DESCLASIFICACIÓN"}),
                         [](const auto& i) { return std::string(i.param.nome); });

struct TCasoVersao {
    const char* nome;
    const char* versao;
    bool traduz;
};
class TraducaoVersao : public TraducaoBanco, public ::testing::WithParamInterface<TCasoVersao> {};

// The version is a number: "10.1.0.0" is after "2.10", "2.9" before it.
TEST_P(TraducaoVersao, VersaoAntigaTraduzDeNovo) {
    Executa("UPDATE emrConfig SET flIdioma = 2, flquillet = 'N'");
    const QByteArray antes = Soma();
    EXPECT_EQ(TraduzBanco(c(), Parametros(TipoIdioma::SP, QString::fromLatin1(GetParam().versao))), GetParam().traduz);
    EXPECT_EQ(Soma() != antes, GetParam().traduz);
}

INSTANTIATE_TEST_SUITE_P(Casos, TraducaoVersao,
                         ::testing::Values(TCasoVersao{"V10_1", "10.1.0.0", false}, TCasoVersao{"V2_10", "2.10", false},
                                           TCasoVersao{"V7_2_5_3", "7.2.5.3", false}, TCasoVersao{"V2_9", "2.9", true},
                                           TCasoVersao{"V1_5", "1.5", true}),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
