// Whether an export is due after login, on a real database holding emrExportacao and
// emrIntegracaoSistema rows: the integration interval, the championship's monthly rule, the
// questions without a connection and what their answers record.
#include "central/MetodosControleExportacao.h"
#include "core/db/vdConnection.h"
#include "core/herd/Integradora.h"
#include "core/text/Mensagem.h"
#include "support/AmbienteTeste.h"
#include "support/RebanhoTeste.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

namespace uc = umrMetodosControleExportacao;

// The fixture's tests write export and system rows, ask VerificaExportacaoPendente whether an
// export is due, then compare its answer, the questions asked and the rows left behind. One
// environment and one database serve the whole suite, so prepara must run first to clear what an
// earlier case left. It must also precede entrada, which reads the systems from the database at
// the moment it is called. The scripted answers from perguntas log each text in perguntado, which
// a test clears between checks.
struct TExportacaoFeita {
    int empresa;
    int mes, ano;
    QDate data;
};
// Days allowed between exports to one system, with a separate figure for each connection state.
// With {30, 7} and an export ten days old, a connected user is due by the 7, where the 30 would
// not be reached. A figure of 0 means the interval never falls due, even after 100 days.
struct TSistema {
    int frequencia = 0;          // without internet
    int frequenciaInternet = 0;  // with it
};

class ControleExportacao : public ::testing::Test {
protected:
    // Runs once for the suite, not once per test. The environment comes first because the herd
    // database is built on it.
    static void SetUpTestSuite() {
        amb = std::make_unique<TAmbienteTeste>();
        r = std::make_unique<TRebanhoTeste>(*amb, TRebanhoInicial::SoCadastros);
    }
    static void TearDownTestSuite() {
        // Reverse order of construction: the herd was built on *amb and has to go before it.
        r.reset();
        amb.reset();
    }
    // Replaces the contents of the three tables, so a case sees only the rows it lists. Export
    // rows are written as real ones, type 'T' and flFicticio 'N', which sets them apart from the
    // row a ticked reminder records.
    void prepara(const std::vector<TExportacaoFeita>& feitas, const std::vector<TSistema>& sistemas) {
        r->Executa(QStringLiteral("DELETE FROM emrExportacao"));
        r->Executa(QStringLiteral("DELETE FROM emrIntegracaoSistemaGranja"));
        r->Executa(QStringLiteral("DELETE FROM emrIntegracaoSistema"));
        // keys far above the generator's, which the fictitious rows take
        int cd = 9001;
        for (const TExportacaoFeita& f : feitas)
            r->Executa(QStringLiteral("INSERT INTO emrExportacao (cdExportacao, cdEmpresa, dtExportacao, MesReferencia, AnoReferencia, "
                                      "flTipoExportacao, flFicticio) VALUES (%1, %2, '%3', '%4', '%5', 'T', 'N')")
                           .arg(cd++)
                           .arg(f.empresa)
                           .arg(f.data.toString(Qt::ISODate))
                           .arg(f.mes)
                           .arg(f.ano));
        // Numbering restarts at 1 and the number also goes into the name, since arg replaces both
        // places marked %1. The first system is therefore PARCEIRO 1, the name kIntegracao
        // expects.
        cd = 1;
        for (const TSistema& s : sistemas)
            r->Executa(QStringLiteral("INSERT INTO emrIntegracaoSistema (cdIntegracaoSistema, nmSistema, flIntegracaoDisponivel, "
                                      "nuDiasFrequenciaEnvio, nuDiasFrequenciaEnvioInternet) VALUES (%1, 'PARCEIRO %1', 'S', %2, %3)")
                           .arg(cd++)
                           .arg(s.frequencia)
                           .arg(s.frequenciaInternet));
    }
    // What the main window hands over: its date, the connection, the systems as it reads them.
    TEntradaExportacaoPendente entrada(const QDate& hoje, bool internet, const QString& sps = QStringLiteral("C")) {
        TEntradaExportacaoPendente e;
        e.hoje = hoje;
        e.internet = internet;
        e.sistemasIntegracao = RetornaSistemasIntegracao(r->Conexao(), -1, e.nomesSistemas);
        // The farm is fixed at 1, so an export row with cdEmpresa 2 stands for another farm.
        e.cdEmpresa = QStringLiteral("1");
        e.flSPS = sps;
        return e;
    }
    // Questions answered as given, and the texts asked.
    uc::TPerguntas perguntas(int confirmacao, uc::TRespostaLembrete lembrete) {
        // The answers are copied into the callbacks, but the log is reached through this, so the
        // result must not outlive the fixture. Texts are stored after their parameters are filled
        // in, which lets the tests compare the final wording.
        uc::TPerguntas p;
        p.confirmacao = [this, confirmacao](const QString& texto, const QStringList& valores) {
            perguntado << SubstituiParametros(texto, valores);
            return confirmacao;
        };
        p.lembrete = [this, lembrete](const QString& texto, const QStringList& valores) {
            perguntado << SubstituiParametros(texto, valores);
            return lembrete;
        };
        return p;
    }
    // Rows come back by date and then key, so expected lists have a fixed order. Values are
    // trimmed, so padding does not count, and an empty type shows as [], as in "1 2/2024 [] S".
    QStringList linhas() {
        QSqlQuery q = r->Conexao().Executa(QStringLiteral(
            "SELECT cdEmpresa, MesReferencia, AnoReferencia, flTipoExportacao, flFicticio FROM emrExportacao ORDER BY dtExportacao, cdExportacao"));
        QStringList l;
        while (q.next())
            l << QStringLiteral("%1 %2/%3 [%4] %5")
                     .arg(q.value(0).toString(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                          q.value(3).toString().trimmed(), q.value(4).toString().trimmed());
        return l;
    }

    static std::unique_ptr<TAmbienteTeste> amb;
    static std::unique_ptr<TRebanhoTeste> r;
    // Grows with every question. Each test starts with an empty list because googletest builds a
    // new fixture object for it, but several checks within one test need a clear() between them.
    QStringList perguntado;
};
std::unique_ptr<TAmbienteTeste> ControleExportacao::amb;
std::unique_ptr<TRebanhoTeste> ControleExportacao::r;

// The text is compared whole, so the \r characters and the space after the question mark are part
// of what is expected.
QString mensal(const QString& mes) {
    return QStringLiteral("Você ainda não exportou seus dados referentes ao mês de \"%1\" para o campeonato Premiale Vandorel.\r\rO que "
                          "você deseja fazer? \r\r")
        .arg(mes);
}
// Fits only a case with exactly one system, numbered 1 by prepara.
const QString kIntegracao = QStringLiteral(
    "Você ainda não exportou os dados para a integração do seu Mirel com o sistema: \r\n\r\nPARCEIRO 1\r\n\r\rDeseja exportar agora? ");

TEST(MesAnteriorExportacao, JaneiroDaDezembroDoAnoAnterior) {
    const struct {
        int mes, ano, mesEsperado, anoEsperado;
    } casos[] = {{1, 2025, 12, 2024}, {3, 2024, 2, 2024}, {12, 2024, 11, 2024}};
    for (const auto& c : casos) {
        // MesAnterior changes both arguments in place, so it works on copies and the case's own
        // values remain for the failure message. Only January touches the year: 1/2025 becomes
        // 12/2024, while 12/2024 becomes 11/2024.
        int mes = c.mes, ano = c.ano;
        uc::MesAnterior(mes, ano);
        EXPECT_EQ(mes, c.mesEsperado) << c.mes << "/" << c.ano;
        EXPECT_EQ(ano, c.anoEsperado) << c.mes << "/" << c.ano;
    }
}

TEST_F(ControleExportacao, RegrasComSuasPerguntas) {
    // 1 March 2024 was a Friday, so the working days run 1, 4, 5, 6, 7: the 6th is the fourth and
    // the 7th the fifth. These two dates sit on either side of the limit, and 10 January 2025 is
    // past its own.
    const QDate mar6(2024, 3, 6), mar7(2024, 3, 7), jan10(2025, 1, 10);
    struct TCaso {
        const char* nome;
        std::vector<TExportacaoFeita> feitas;
        std::vector<TSistema> sistemas;
        QDate hoje;
        bool internet;
        QString sps;
        // 6 stands for yes and 7 for no, as the "Sim" and "Não" cases show.
        int confirmacao;  // the answer to the integration question
        bool esperado;
        QStringList perguntas;
    };
    // The latest reference month is January 2024, so in March the row for February is the one
    // missing.
    const std::vector<TExportacaoFeita> ateJaneiro = {{1, 1, 2024, QDate(2024, 2, 7)}};
    // The monthly rule goes by reference month, not by export date: a row exported on 5 December
    // 2024 for month 11 does not satisfy January 2025. The interval cases with an export give it
    // reference 02/2024, so the monthly rule is already met and the result comes from the interval
    // alone: ten days against 7 is due, five is not.
    const std::vector<TCaso> casos = {
        {"sem sistema, C, exportações feitas, 06/03/2024 antes do quinto dia útil: não vence", ateJaneiro, {}, mar6, false, "C", 6, false, {}},
        {"07/03/2024 sem a linha de 02/2024, sem internet: pergunta por Fevereiro e Deixar para mais tarde", ateJaneiro, {}, mar7, false, "C",
         6, false, {mensal(QStringLiteral("Fevereiro"))}},
        {"07/03/2024 sem a linha de 02/2024, com internet: vence sem pergunta", ateJaneiro, {}, mar7, true, "C", 6, true, {}},
        {"com a linha de 02/2024: não vence", {{1, 2, 2024, QDate(2024, 3, 1)}}, {}, mar7, true, "U", 6, false, {}},
        {"UPL de desmame segregado também", ateJaneiro, {}, mar7, true, "D", 6, true, {}},
        {"linha de outra granja satisfaz a regra mensal", {{2, 2, 2024, QDate(2024, 3, 1)}}, {}, mar7, true, "C", 6, false, {}},
        {"janeiro de 2025 procura 12/2024: ausente", {{1, 11, 2024, QDate(2024, 12, 5)}}, {}, jan10, true, "C", 6, true, {}},
        {"janeiro de 2025 procura 12/2024: presente", {{1, 12, 2024, QDate(2025, 1, 3)}}, {}, jan10, true, "C", 6, false, {}},
        {"creche (H) nunca pela regra mensal", ateJaneiro, {}, mar7, true, "H", 6, false, {}},
        {"terminação (T) nunca pela regra mensal", ateJaneiro, {}, mar7, true, "T", 6, false, {}},
        {"nenhuma exportação e nenhum sistema: a regra mensal não vence", {}, {}, mar7, true, "C", 6, false, {}},
        {"nenhuma exportação com sistema disponível: a integração vence", {}, {{7, 7}}, mar7, true, "C", 6, true, {}},
        {"intervalo 7, última há 10 dias, com internet: vence sem pergunta", {{1, 2, 2024, mar7.addDays(-10)}}, {{30, 7}}, mar7, true, "C",
         6, true, {}},
        {"intervalo 7, última há 10 dias, sem internet: vence depois do Sim", {{1, 2, 2024, mar7.addDays(-10)}}, {{7, 30}}, mar7, false,
         "C", 6, true, {kIntegracao}},
        {"intervalo 7, última há 10 dias, sem internet: Não", {{1, 2, 2024, mar7.addDays(-10)}}, {{7, 30}}, mar7, false, "C", 7, false,
         {kIntegracao}},
        {"intervalo 7, última há 5 dias: não vence", {{1, 2, 2024, mar7.addDays(-5)}}, {{7, 7}}, mar7, true, "C", 6, false, {}},
        {"intervalo 0: não vence", {{1, 2, 2024, mar7.addDays(-100)}}, {{0, 0}}, mar7, false, "C", 6, false, {}},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara(c.feitas, c.sistemas);
        perguntado.clear();
        // The reminder is always answered with 7 and no tick, so whenever the monthly question is
        // asked in this table the expected result is false.
        EXPECT_EQ(uc::VerificaExportacaoPendente(r->Conexao(), entrada(c.hoje, c.internet, c.sps), perguntas(c.confirmacao, {7, false})),
                  c.esperado);
        EXPECT_EQ(perguntado, c.perguntas);
        // Deciding writes nothing, whatever the verdict: the table still holds just the rows
        // prepara inserted.
        EXPECT_EQ(linhas().size(), int(c.feitas.size())) << "nothing recorded";
    }
}

TEST_F(ControleExportacao, LembreteComCaixaMarcadaGravaMesFicticioEOProximoLoginNaoVence) {
    prepara({{1, 1, 2024, QDate(2024, 2, 7)}}, {});
    const QDate hoje(2024, 3, 7);
    EXPECT_FALSE(uc::VerificaExportacaoPendente(r->Conexao(), entrada(hoje, false), perguntas(6, {2, true})));
    EXPECT_EQ(perguntado, QStringList{mensal(QStringLiteral("Fevereiro"))});
    // The ticked box adds a row for the month before today's, with an empty type and flFicticio
    // 'S'.
    EXPECT_EQ(linhas(), QStringList({QStringLiteral("1 1/2024 [T] N"), QStringLiteral("1 2/2024 [] S")}));
    // Without this the first question would still be in the list. The next call is scripted to
    // answer 6, which would make the export due if the question were asked, so a false result
    // shows that the fictitious row satisfied the rule.
    perguntado.clear();
    EXPECT_FALSE(uc::VerificaExportacaoPendente(r->Conexao(), entrada(hoje.addDays(1), false), perguntas(6, {6, false})));
    EXPECT_TRUE(perguntado.isEmpty());
}

TEST_F(ControleExportacao, DeixarParaMaisTardeNaoGravaEAPerguntaVolta) {
    prepara({{1, 1, 2024, QDate(2024, 2, 7)}}, {});
    const QDate hoje(2024, 3, 7);
    // Both rounds use the same date and rows: an answer without the tick leaves no trace, so the
    // second login has to ask again.
    for (int login = 0; login < 2; ++login) {
        perguntado.clear();
        EXPECT_FALSE(uc::VerificaExportacaoPendente(r->Conexao(), entrada(hoje, false), perguntas(6, {7, false})));
        EXPECT_EQ(perguntado, QStringList{mensal(QStringLiteral("Fevereiro"))}) << login;
    }
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("1 1/2024 [T] N")});
    // "Exportar agora" without the box: due
    EXPECT_TRUE(uc::VerificaExportacaoPendente(r->Conexao(), entrada(hoje, false), perguntas(6, {6, false})));
    // A due verdict does not record the export either, so January's row is still the only one.
    EXPECT_EQ(linhas().size(), 1);
}

}  // namespace
