// The import of the cooperative's feed and financial files into farm 1, on a real database:
// what a file leaves in the tables and the log, what refuses it whole, and a month imported again.
#include "customers/ulmbrook/UlmbrookImportacao.h"
#include "customers/ulmbrook/UlmbrookMetodos.h"
#include "customers/ulmbrook/UlmbrookSQL.h"
#include "customers/ulmbrook/UlmbrookTeste.h"

#include <QFileInfo>

using namespace TesteUlmbrook;

namespace {

// Writes small exchange files, imports them and compares the rows, the log and the messages with
// what each file should leave. An import asks for confirmation, asks again if the month is already
// in the log, replaces that month's earlier rows, adds a log entry and deletes the file; a refusal
// or cancellation leaves the tables as they were and the file in place. TInteracaoImportacao
// carries the choice between interactive and silent and the callbacks for mapping, progress and
// deletion on the server. The answers to the questions are queued in respostas and the texts shown
// are collected in mensagens. The last tests need no file and check the Access SQL and the rules
// for names and lines.
const QString kForaPadrao =
    QStringLiteral("O arquivo não está no padrão esperado para importação. Por favor contate o Adm. Suínos da Trialis.");
const QString kProblemas = QStringLiteral("Problemas com o arquivo de importação.");
const QString kFinalizada = QStringLiteral("Importação finalizada com sucesso.");
const QString kPergunta = QStringLiteral("Tem certeza que você deseja realizar a importação deste arquivo?");
// The month is part of the text, so this constant serves only the tests that import March 2024
// again.
const QString kPerguntaMarco = QStringLiteral(
    "Os dados desse mês de referência \"03/2024\" já foram importados. Deseja importar novamente? \r\n\r\nEssa operação apagará "
    "todos os lançamentos que foram anteriormente importados para este mês.");

class ImportacaoUlmbrook : public Base {
protected:
    TInteracaoImportacao interativa() {
        TInteracaoImportacao i;
        i.silencioso = false;
        // Stands in for the mapping screen: it counts the openings and answers true, so a test can
        // tell whether the import got that far.
        i.abreMapeamento = [this] {
            ++mapeamentos;
            return true;
        };
        return i;
    }
    static TInteracaoImportacao silenciosa() {
        TInteracaoImportacao i;
        // The automatic import: no question, no message and no mapping screen.
        i.silencioso = true;
        return i;
    }
    QString racaoMarco() {
        // Besides a plain line, one has spaces around its values and one has text after the fourth
        // separator; both must be accepted. A successful import deletes the file, so each call
        // writes it again.
        return arquivo(QStringLiteral("123451_marco.MirelR"), {QStringLiteral("05/03/2024;1000.5;1.25;9101;"),
                                                                QStringLiteral(" 12/03/2024 ; 800 ; 1.3 ; 9102 ;"),
                                                                QStringLiteral("28/03/2024;250.75;2;9103;resto ignorado")});
    }
    QStringList linhasRacao() {
        // Sorted by date alone, so rows to be compared need different dates. The date is cast to
        // drop the time of day.
        QSqlQuery q = conexao().Executa(QStringLiteral(
            "SELECT CAST(Data AS DATE), QuantidadeRacao, ValorUnitario, CodRacao, flMapeado, cdOrigem, qtCreche, qtSobra "
            "FROM ecusUlmbrookRacao ORDER BY Data"));
        QStringList r;
        while (q.next()) {
            QStringList c;
            // NULL is written out as a word, so that a missing value cannot pass for zero or an
            // empty text.
            for (int i = 0; i < 8; ++i) c << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString().trimmed());
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    int mapeamentos = 0;
};

TEST_F(ImportacaoUlmbrook, ArquivoDeRacaoDeTresLinhasFicaInteiroParaMapearComOLogDoMes) {
    const QString caminho = racaoMarco();
    ASSERT_TRUE(ImportaArquivoRacao(conexao(), caminho, interativa())) << mensagens.join(" | ").toStdString();
    // The rows wait for mapping: flMapeado is N and the origin is 0, as no earlier purchase
    // produced them. The spaces and the text after the fourth separator have left no trace.
    EXPECT_EQ(linhasRacao(), (QStringList{QStringLiteral("2024-03-05|1000.5|1.25|9101|N|0|0|0"),
                                          QStringLiteral("2024-03-12|800|1.3|9102|N|0|0|0"),
                                          QStringLiteral("2024-03-28|250.75|2|9103|N|0|0|0")}));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookRacao WHERE cdEmpresa = 1")), 3);
    // One log entry for the whole file: feed type, reference month, 3 rows, company 1.
    EXPECT_EQ(valor(QStringLiteral("SELECT Tipo || ' ' || Mes || ' ' || qtRegistros || ' ' || cdEmpresa FROM ecusLogImportaUlmbrook")),
              QStringLiteral("R 03/2024 3 1"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusLogImportaUlmbrook")), 1);
    EXPECT_FALSE(QFileInfo::exists(caminho));
    EXPECT_EQ(mensagens, (QStringList{kPergunta, kFinalizada}));
    // The mapping screen opens once, after an interactive feed import that worked.
    EXPECT_EQ(mapeamentos, 1);
}

TEST_F(ImportacaoUlmbrook, ArquivoFinanceiroGuardaOsLancamentosComoACooperativaMandou) {
    // The first line has an apostrophe in the product, an empty volume and a negative value; the
    // second leaves note, series and remark empty.
    const QString caminho = arquivo(
        QStringLiteral("123451_marco.MirelF"),
        {QStringLiteral("10/03/2024;10;RACAO INICIAL D'AGUA;1500.5;;-2300.75;NF123;1;obs um;"),
         QStringLiteral("11/03/2024;20;SUINOS TERMINADOS;120;13200.5;45000;;;;")});
    int apagados = 0;
    TInteracaoImportacao i;
    // The import calls this for the file it has finished with; one file must give one call.
    i.apagaNoServidor = [&](const QString&) { ++apagados; };
    ASSERT_TRUE(ImportaArquivoFinanceiro(conexao(), caminho, i)) << mensagens.join(" | ").toStdString();
    QSqlQuery q = conexao().Executa(QStringLiteral(
        "SELECT CAST(dtLancamento AS DATE), cdContaFinanceira, nmProduto, Quantidade, Volume, ValorTotal, nuNota, nuSerie, Obs, "
        "flImportaUlmbrook, cdEntidade, cdEmpresa FROM ecusUlmbrookFinanceiro ORDER BY dtLancamento"));
    QStringList linhas;
    while (q.next()) {
        QStringList c;
        for (int k = 0; k < 12; ++k) c << (q.value(k).isNull() ? QStringLiteral("NULL") : q.value(k).toString());
        linhas << c.join(QLatin1Char('|'));
    }
    // An empty volume is stored as NULL, while empty texts stay empty texts. The value keeps the
    // sign sent by the cooperative, and the import adds the flag S, entity 1 and company 1.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("2024-03-10|10|RACAO INICIAL D'AGUA|1500.5|NULL|-2300.75|NF123|1|obs um|S|1|1"),
                                   QStringLiteral("2024-03-11|20|SUINOS TERMINADOS|120|13200.5|45000||||S|1|1")}));
    EXPECT_EQ(valor(QStringLiteral("SELECT Tipo || ' ' || Mes || ' ' || qtRegistros FROM ecusLogImportaUlmbrook")),
              QStringLiteral("F 03/2024 2"));
    EXPECT_FALSE(QFileInfo::exists(caminho));
    EXPECT_EQ(apagados, 1);
    EXPECT_EQ(mensagens, (QStringList{kPergunta, kFinalizada}));
}

// A file refused before anything is written: the message shown, no row, no log, the file kept.
struct TRecusa {
    const char* nome;
    QChar tipo;
    // The lines of the file; several cases put good lines before the bad one, to show that those
    // do not stay either.
    QStringList linhas;
    // The beginning of the last message expected; the text shown may go on after it.
    QString mensagem;
};

// Adds the parameter to the import fixture, so the cases share its helpers and its database
// preparation.
class RecusaArquivoUlmbrook : public ImportacaoUlmbrook, public ::testing::WithParamInterface<TRecusa> {};

TEST_P(RecusaArquivoUlmbrook, NadaDoArquivoFicaEOMotivoAparece) {
    const TRecusa& c = GetParam();
    // The type letter completes the extension, .MirelR or .MirelF, and also chooses the import
    // below.
    const QString caminho = arquivo(QStringLiteral("123451_caso.Mirel") + c.tipo, c.linhas);
    const bool ok = c.tipo == QLatin1Char('F') ? ImportaArquivoFinanceiro(conexao(), caminho, interativa())
                                               : ImportaArquivoRacao(conexao(), caminho, interativa());
    EXPECT_FALSE(ok);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookRacao")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookFinanceiro")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusLogImportaUlmbrook")), 0);
    EXPECT_TRUE(QFileInfo::exists(caminho));
    // Stops here when there is no message, because last() on an empty list is not allowed.
    ASSERT_FALSE(mensagens.isEmpty());
    // Cuts the message to the expected length, since the database's own words may follow it.
    EXPECT_EQ(mensagens.last().left(c.mensagem.size()), c.mensagem) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(mapeamentos, 0);
}

// A feed line needs four separators and a financial one nine, so the cases with three and eight
// are refused for their format. Decimals use a point: 1000.5 passes and 1000,5 does not. The name
// of each case becomes part of the test's name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaArquivoUlmbrook,
    ::testing::Values(
        TRecusa{"racao_linha_com_tres_separadores", QLatin1Char('R'),
                {QStringLiteral("05/03/2024;1000;1.25;9101;"), QStringLiteral("06/03/2024;1000;1.25;9101")}, kForaPadrao},
        TRecusa{"racao_linha_vazia_no_meio", QLatin1Char('R'),
                {QStringLiteral("05/03/2024;1000;1.25;9101;"), QString(), QStringLiteral("06/03/2024;1000;1.25;9101;")}, kForaPadrao},
        TRecusa{"racao_que_nao_e_da_integradora", QLatin1Char('R'),
                {QStringLiteral("05/03/2024;1000;1.25;9101;"), QStringLiteral("06/03/2024;1000;1.25;9104;")},
                QStringLiteral("Existem códigos de ração inválidos no arquivo de importação. Faça contato com o Adm. Suínos Trialis "
                               "solicitando informações.")},
        TRecusa{"racao_codigo_que_nao_e_numero", QLatin1Char('R'), {QStringLiteral("05/03/2024;1000;1.25;91X;")},
                QStringLiteral("'91X' não é um valor inteiro válido")},
        TRecusa{"racao_quantidade_com_virgula", QLatin1Char('R'),
                {QStringLiteral("05/03/2024;1000.5;1.25;9101;"), QStringLiteral("06/03/2024;1000,5;1.25;9101;")}, kProblemas},
        TRecusa{"racao_data_impossivel", QLatin1Char('R'), {QStringLiteral("31/02/2024;1000;1.25;9101;")}, kProblemas},
        TRecusa{"financeiro_conta_inexistente", QLatin1Char('F'),
                {QStringLiteral("10/03/2024;10;A;1;;1;;;;"), QStringLiteral("10/03/2024;99;A;1;;1;;;;")},
                QStringLiteral("Existem códigos de Conta Financeira inválidos no arquivo de importação. Faça contato com o Adm. "
                               "Suínos Trialis solicitando informações.")},
        TRecusa{"financeiro_linha_com_oito_separadores", QLatin1Char('F'), {QStringLiteral("10/03/2024;10;A;1;;1;;;")}, kForaPadrao},
        TRecusa{"financeiro_data_invalida_na_terceira_linha", QLatin1Char('F'),
                {QStringLiteral("10/03/2024;10;A;1;;1;;;;"), QStringLiteral("11/03/2024;11;B;1;;1;;;;"),
                 QStringLiteral("32/03/2024;20;C;1;;1;;;;")},
                QStringLiteral("Problemas com o arquivo de importação - ")},
        TRecusa{"financeiro_produto_maior_que_a_coluna", QLatin1Char('F'),
                {QStringLiteral("10/03/2024;10;") + QString(101, QLatin1Char('P')) + QStringLiteral(";1;;1;;;;")},
                QStringLiteral("Problemas com o arquivo de importação - O campo \"Produto\" aceita no máximo 100 caracteres.")}),
    [](const ::testing::TestParamInfo<TRecusa>& i) { return std::string(i.param.nome); });

// The database's own words follow the financial file's message.
TEST_F(ImportacaoUlmbrook, DataInvalidaDoFinanceiroMostraOErroDoBancoDepoisDaMensagem) {
    // 31/02/2024 has the right shape but does not exist, so the refusal comes from the database,
    // after two lines that are good.
    const QString caminho = arquivo(QStringLiteral("123451_x.MirelF"),
                                    {QStringLiteral("10/03/2024;10;A;1;;1;;;;"), QStringLiteral("11/03/2024;11;B;1;;1;;;;"),
                                     QStringLiteral("31/02/2024;20;C;1;;1;;;;")});
    EXPECT_FALSE(ImportaArquivoFinanceiro(conexao(), caminho, interativa()));
    // The first message is the opening question and the second is the failure.
    ASSERT_EQ(mensagens.size(), 2);
    EXPECT_TRUE(mensagens[1].startsWith(QStringLiteral("Problemas com o arquivo de importação - ")));
    EXPECT_TRUE(mensagens[1].contains(QStringLiteral("conversion error"), Qt::CaseInsensitive)) << mensagens[1].toStdString();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookFinanceiro")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusLogImportaUlmbrook")), 0);
}

TEST_F(ImportacaoUlmbrook, RespostaNaoAPerguntaInicialNaoImporta) {
    // 7 is the answer No and 6 is Yes.
    respostas = {7};
    const QString caminho = racaoMarco();
    EXPECT_FALSE(ImportaArquivoRacao(conexao(), caminho, interativa()));
    EXPECT_EQ(mensagens, QStringList{kPergunta});
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookRacao")), 0);
    EXPECT_TRUE(QFileInfo::exists(caminho));
}

// Movements generated from a March import (as the mapping writes them): a purchase, two
// consumptions pointing at it (one dated in April, from its leftover) and its leftover row.
void insereMovimentosMarco(TvdConnection& c) {
    // The purchase must come first, because the next three statements look up its key. They expect
    // a single imported purchase in the table; with two, each would insert two rows. The amounts
    // add up: 500 bought, 400 used in March and 60 in April leave the 40 of the waiting row. The
    // typed consumption has no import flag and must survive a new import.
    for (const char* sql : {
             "INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, qtRacao, "
             "vlUnitario, cdEntidade, flImportaUlmbrook, flGeradoAutomatico) VALUES (GEN_ID(SEQ_EFABLANCAMENTORACAO, 1) + 80000, 1, "
             "9101, '2024-03-02', 'C', 500, 1.2, 1, 'S', 'S')",
             "INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, qtRacao, cdFase, "
             "cdOrigemLancamento, flImportaUlmbrook, flGeradoAutomatico) SELECT cdLancamentoRacao + 1, 1, 9101, '2024-03-02', 'U', "
             "-400, 4, cdLancamentoRacao, 'S', 'S' FROM efabLancamentoRacao WHERE flTipoLancamento = 'C' AND flImportaUlmbrook = 'S'",
             "INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, qtRacao, cdFase, "
             "cdOrigemLancamento, flImportaUlmbrook, flGeradoAutomatico) SELECT cdLancamentoRacao + 2, 1, 9101, '2024-04-02', 'U', "
             "-60, 4, cdLancamentoRacao, 'S', 'S' FROM efabLancamentoRacao WHERE flTipoLancamento = 'C' AND flImportaUlmbrook = 'S'",
             "INSERT INTO ecusUlmbrookRacao (cdAuto, Data, cdEmpresa, QuantidadeRacao, ValorUnitario, CodRacao, flMapeado, cdOrigem) "
             "SELECT 70001, '2024-04-02', 1, 40, 1.2, 9101, 'N', cdLancamentoRacao FROM efabLancamentoRacao WHERE flTipoLancamento = 'C' "
             "AND flImportaUlmbrook = 'S'",
             // a typed consumption of the farm, no import's
             "INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, qtRacao, cdFase) "
             "VALUES (GEN_ID(SEQ_EFABLANCAMENTORACAO, 1) + 90000, 1, 9101, '2024-03-10', 'U', -5, 4)",
         })
        c.ExecutaComando(QString::fromUtf8(sql));
}

TEST_F(ImportacaoUlmbrook, MarcoImportadoDeNovoTrocaOQueAImportacaoAnteriorGerou) {
    ASSERT_TRUE(ImportaArquivoRacao(conexao(), racaoMarco(), silenciosa()));
    insereMovimentosMarco(conexao());
    // a February delivery still waiting is no part of March
    conexao().ExecutaComando(QStringLiteral("INSERT INTO ecusUlmbrookRacao (cdAuto, Data, cdEmpresa, QuantidadeRacao, CodRacao, "
                                            "flMapeado, cdOrigem) VALUES (70002, '2024-02-20', 1, 10, 9101, 'N', 0)"));
    mensagens.clear();
    respostas = {6, 6};
    // The second file has a single line and another name; the month of its line is what makes it a
    // repetition of March.
    const QString segundo = arquivo(QStringLiteral("123451_marco2.MirelR"), {QStringLiteral("07/03/2024;300;1.5;9102;")});
    // the February row would stop an interactive import: this one is the automatic import
    TInteracaoImportacao i = silenciosa();
    ASSERT_TRUE(ImportaArquivoRacao(conexao(), segundo, i));
    // The three rows of the first file are gone, and so is the April leftover, which points at the
    // March purchase. The February row stays, with NULL in the columns its insert did not fill.
    EXPECT_EQ(linhasRacao(), (QStringList{QStringLiteral("2024-02-20|10|NULL|9101|N|0|NULL|NULL"),
                                          QStringLiteral("2024-03-07|300|1.5|9102|N|0|0|0")}));
    // The April consumption goes too, although its date is outside March, because it comes from
    // the March purchase.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM efabLancamentoRacao WHERE flImportaUlmbrook = 'S'")), 0);
    // The typed consumption of 10 March is inside the month but has no import flag, so it stays.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM efabLancamentoRacao WHERE qtRacao = -5")), 1);
    // The log is a history: the entry of 3 rows stays beside the new one of 1 row.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(Mes || ':' || qtRegistros, ',') FROM (SELECT Mes, qtRegistros FROM "
                                   "ecusLogImportaUlmbrook ORDER BY cdAuto)")),
              QStringLiteral("03/2024:3,03/2024:1"));
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(ImportacaoUlmbrook, ReimportacaoInterativaPerguntaEAposSimApagaOMesAnterior) {
    ASSERT_TRUE(ImportaArquivoRacao(conexao(), racaoMarco(), silenciosa()));
    insereMovimentosMarco(conexao());
    // Removes the April leftover, which still waits for mapping; rows waiting from another month
    // stop an interactive import.
    conexao().ExecutaComando(QStringLiteral("DELETE FROM ecusUlmbrookRacao WHERE cdOrigem > 0"));
    mensagens.clear();
    // The first answer is for the opening question, the second for the question about the month
    // already imported.
    respostas = {6, 6};
    ASSERT_TRUE(ImportaArquivoRacao(conexao(), racaoMarco(), interativa()));
    EXPECT_EQ(mensagens, (QStringList{kPergunta, kPerguntaMarco, kFinalizada}));
    // The same file twice leaves 3 rows and not 6, so the earlier ones were replaced.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookRacao")), 3);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM efabLancamentoRacao WHERE flImportaUlmbrook = 'S'")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusLogImportaUlmbrook WHERE Mes = '03/2024' AND Tipo = 'R'")), 2);
}

// Feed: any answer but "Sim" keeps the earlier import; financial: only "Não" does.
struct TRespostaReimportacao {
    const char* nome;
    QChar tipo;
    // The answer to the second question, the one about the month; the first is answered Yes in the
    // test.
    int resposta;
    // Whether the import must go on after that answer.
    bool importa;
};

class RespostaReimportacaoUlmbrook : public ImportacaoUlmbrook, public ::testing::WithParamInterface<TRespostaReimportacao> {};

TEST_P(RespostaReimportacaoUlmbrook, DecideSeOMesEImportadoDeNovo) {
    const TRespostaReimportacao& c = GetParam();
    const bool financeiro = c.tipo == QLatin1Char('F');
    const auto importa = [&](const TInteracaoImportacao& i) {
        // Writes the file again at each call, because the first import deletes it when it
        // succeeds.
        const QString caminho = financeiro ? arquivo(QStringLiteral("123451_f.MirelF"), {QStringLiteral("10/03/2024;10;A;1;;1;;;;")})
                                           : arquivo(QStringLiteral("123451_r.MirelR"), {QStringLiteral("05/03/2024;10;1;9101;")});
        return financeiro ? ImportaArquivoFinanceiro(conexao(), caminho, i) : ImportaArquivoRacao(conexao(), caminho, i);
    };
    // Silent, so it puts March in the log without using up any queued answer.
    ASSERT_TRUE(importa(silenciosa()));
    mensagens.clear();
    respostas = {6, c.resposta};
    EXPECT_EQ(importa(interativa()), c.importa);
    // An import that goes on shows the two questions and the success message; one that stops shows
    // only the questions.
    ASSERT_EQ(mensagens.size(), c.importa ? 3 : 2);
    EXPECT_EQ(mensagens[1], kPerguntaMarco);
    const QString tabela = financeiro ? QStringLiteral("ecusUlmbrookFinanceiro") : QStringLiteral("ecusUlmbrookRacao");
    // One row remains either way, the old one or its replacement, so it is the log count below
    // that tells the two outcomes apart.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ") + tabela), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusLogImportaUlmbrook")), c.importa ? 2 : 1);
}

// Answer 2 stands for a question closed without choosing, the one answer that the two kinds of
// file treat differently.
INSTANTIATE_TEST_SUITE_P(Casos, RespostaReimportacaoUlmbrook,
                         ::testing::Values(TRespostaReimportacao{"racao_sim", QLatin1Char('R'), 6, true},
                                           TRespostaReimportacao{"racao_nao", QLatin1Char('R'), 7, false},
                                           TRespostaReimportacao{"racao_fechada", QLatin1Char('R'), 2, false},
                                           TRespostaReimportacao{"financeiro_sim", QLatin1Char('F'), 6, true},
                                           TRespostaReimportacao{"financeiro_nao", QLatin1Char('F'), 7, false},
                                           TRespostaReimportacao{"financeiro_fechada", QLatin1Char('F'), 2, true}),
                         [](const ::testing::TestParamInfo<TRespostaReimportacao>& i) { return std::string(i.param.nome); });

TEST_F(ImportacaoUlmbrook, RacoesDeFevereiroParaMapearBarramMarcoSoNaImportacaoInterativa) {
    conexao().ExecutaComando(QStringLiteral("INSERT INTO ecusUlmbrookRacao (cdAuto, Data, cdEmpresa, QuantidadeRacao, CodRacao, "
                                            "flMapeado, cdOrigem) VALUES (70003, '2024-02-20', 1, 10, 9101, 'N', 0)"));
    const QString caminho = racaoMarco();
    EXPECT_FALSE(ImportaArquivoRacao(conexao(), caminho, interativa()));
    // The alert is the only message, so the waiting rows are checked before the opening question
    // is asked.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral(
                             "Existem registros ainda não mapeados. Faça o mapeamento antes de importar um novo arquivo.")});
    EXPECT_EQ(tipos, std::vector<TvdMsgType>{TvdMsgType::vdmtAlert});
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookRacao")), 1);
    mensagens.clear();
    // The refused file is still there and can be used again. The silent import does not stop for
    // the February row, which gives 1 + 3 = 4 rows.
    EXPECT_TRUE(ImportaArquivoRacao(conexao(), caminho, silenciosa()));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookRacao")), 4);
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(ImportacaoUlmbrook, LinhasDeAbrilNumArquivoQueComecaEmMarcoSaoDoArquivoDeMarco) {
    const QString caminho = arquivo(QStringLiteral("123451_x.MirelR"),
                                    {QStringLiteral("30/03/2024;10;1;9101;"), QStringLiteral("02/04/2024;20;1;9101;")});
    ASSERT_TRUE(ImportaArquivoRacao(conexao(), caminho, silenciosa()));
    // The first line, 30/03, gives the month for the whole file, so the line of 2 April is counted
    // under March as well.
    EXPECT_EQ(valor(QStringLiteral("SELECT Mes FROM ecusLogImportaUlmbrook")), QStringLiteral("03/2024"));
    EXPECT_TRUE(MesImportado(conexao(), QStringLiteral("03/2024"), QLatin1Char('R')));
    // April has no log entry of its own, so a later April file would not be taken for a
    // repetition. The log is also separate by type, as the next check shows.
    EXPECT_FALSE(MesImportado(conexao(), QStringLiteral("04/2024"), QLatin1Char('R')));
    EXPECT_FALSE(MesImportado(conexao(), QStringLiteral("03/2024"), QLatin1Char('F')));
}

TEST_F(ImportacaoUlmbrook, FevereiroDeAnoBissextoReimportadoApagaTambemODia29) {
    const QString primeiro = arquivo(QStringLiteral("123451_a.MirelF"),
                                     {QStringLiteral("01/02/2024;10;A;1;;1;;;;"), QStringLiteral("29/02/2024;10;B;1;;1;;;;")});
    ASSERT_TRUE(ImportaArquivoFinanceiro(conexao(), primeiro, silenciosa()));
    // A typed entry on the same 29 February, without the import flag, to show that the day is
    // cleared only of imported rows.
    conexao().ExecutaComando(QStringLiteral("INSERT INTO ecusUlmbrookFinanceiro (cdUlmbrookFinanceiro, dtLancamento, cdEmpresa, "
                                            "cdContaFinanceira, nmProduto, ValorTotal) VALUES (80001, '2024-02-29', 1, 10, 'DIGITADO', -5)"));
    const QString segundo = arquivo(QStringLiteral("123451_b.MirelF"), {QStringLiteral("03/02/2024;11;C;1;;1;;;;")});
    ASSERT_TRUE(ImportaArquivoFinanceiro(conexao(), segundo, silenciosa()));
    // A and B are gone, B being the one of the 29th. A period that ended on the 28th would have
    // left it behind.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(nmProduto, ',') FROM (SELECT nmProduto FROM ecusUlmbrookFinanceiro ORDER BY nmProduto)")),
              QStringLiteral("C,DIGITADO"));
}

// The month's earlier import stays when the new file of the month fails.
TEST_F(ImportacaoUlmbrook, ReimportacaoQueFalhaDeixaAImportacaoAnterior) {
    ASSERT_TRUE(ImportaArquivoRacao(conexao(), racaoMarco(), silenciosa()));
    // The first line is good and the second has a comma in the quantity, so the failure comes when
    // the file has already begun to be read.
    const QString ruim = arquivo(QStringLiteral("123451_ruim.MirelR"),
                                 {QStringLiteral("07/03/2024;300;1.5;9102;"), QStringLiteral("08/03/2024;3,5;1.5;9102;")});
    EXPECT_FALSE(ImportaArquivoRacao(conexao(), ruim, silenciosa()));
    // The 3 old rows must be there whatever the failed import had done before it stopped; losing
    // them would leave the month empty.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookRacao")), 3);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusLogImportaUlmbrook")), 1);
    EXPECT_TRUE(QFileInfo::exists(ruim));
}

// The cancel button of the progress window ends the import and nothing of the file stays.
TEST_F(ImportacaoUlmbrook, ImportacaoCanceladaNoProgressoNaoDeixaNada) {
    TInteracaoImportacao i = interativa();
    int passos = 0;
    QString titulo;
    int maximo = 0;
    bool fechado = false;
    i.progresso.inicia = [&](const QString& t, int m) {
        titulo = t;
        maximo = m;
    };
    // Answers true at the first step and false at the second, so the import is cancelled in the
    // middle of the three lines.
    i.progresso.avanca = [&] { return ++passos < 2; };
    i.progresso.fecha = [&] { fechado = true; };
    const QString caminho = racaoMarco();
    EXPECT_FALSE(ImportaArquivoRacao(conexao(), caminho, i));
    EXPECT_EQ(titulo, QStringLiteral("Importando dados para o Mirel..."));
    EXPECT_EQ(maximo, 3);
    // The progress window has to be closed on a cancellation too, not just at the normal end.
    EXPECT_TRUE(fechado);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookRacao")), 0);
    // After the question there is neither a success nor an error message: cancelling is silent.
    EXPECT_EQ(mensagens, QStringList{kPergunta});
    EXPECT_TRUE(QFileInfo::exists(caminho));
}

TEST(SQLUlmbrook, MovimentosDoMesNoAccessSaoApagadosDasDuasTabelasComoTexto) {
    // The database type is global and decides which SQL is built, so it is saved here and put back
    // before the checks.
    const TvdDBType antes = vdAplicacao.GetvdDBType();
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeMSAccess);
    const QStringList access = SQLApagaMovimentosImportadosMes(QStringLiteral("1"), 2, 2024);
    // December shows the turn of the year: the period ends before 1 January 2025.
    const QStringList consumos = SQLApagaConsumosOrigem(QStringLiteral("77"), 12, 2024);
    vdAplicacao.SeTvdDBType(antes);
    // Access writes dates between # signs with the month first. The period takes in the first day
    // of the month and ends before the first of the next, so a time of day on the last day is
    // still inside.
    const QString compras = QStringLiteral(
        "SELECT cdMovRacao FROM efarMovRacao WHERE flImportaUlmbrook = 'S' AND flMovRacao = 'C' AND cdEmpresa = 1 AND "
        "(dtMovRacao >= #2/1/2024# AND dtMovRacao < #3/1/2024#)");
    // The order matters: consumptions, feed entries and waiting rows are found through the
    // purchases, so the purchases must be deleted last. The other way round, the subqueries would
    // find nothing and those rows would stay.
    EXPECT_EQ(access, (QStringList{
                          QStringLiteral("DELETE FROM efarMovRacao WHERE flImportaUlmbrook = 'S' AND flMovRacao = 'U' AND cdOrigem IN "
                                         "(SELECT cdLancamentoRacao FROM emrLancamentoRacao WHERE flImportaUlmbrook = 'S' AND "
                                         "cdMovRacao IN (") + compras + QStringLiteral("))"),
                          QStringLiteral("DELETE FROM emrLancamentoRacao WHERE flImportaUlmbrook = 'S' AND cdMovRacao IN (") + compras +
                              QStringLiteral(")"),
                          QStringLiteral("DELETE FROM ecusUlmbrookRacao WHERE cdOrigem IN (") + compras + QStringLiteral(")"),
                          QStringLiteral("DELETE FROM efarMovRacao WHERE flImportaUlmbrook = 'S' AND flMovRacao = 'C' AND cdEmpresa = 1 "
                                         "AND (dtMovRacao >= #2/1/2024# AND dtMovRacao < #3/1/2024#)")}));
    // The same order for a single purchase, 77: the consumptions are found through its entries of
    // the month, so they go before those entries.
    EXPECT_EQ(consumos,
              (QStringList{QStringLiteral("DELETE FROM efarMovRacao WHERE flImportaUlmbrook = 'S' AND flMovRacao = 'U' AND cdOrigem IN "
                                          "(SELECT cdLancamentoRacao FROM emrLancamentoRacao WHERE flImportaUlmbrook = 'S' AND "
                                          "cdMovRacao = 77 AND (dtLancamento >= #12/1/2024# AND dtLancamento < #1/1/2025#))"),
                           QStringLiteral("DELETE FROM emrLancamentoRacao WHERE flImportaUlmbrook = 'S' AND cdMovRacao = 77 AND "
                                          "(dtLancamento >= #12/1/2024# AND dtLancamento < #1/1/2025#)")}));
}

// Names and masks of the exchange files, and the rules of a line.
TEST(ArquivosUlmbrook, NomesMascarasEPedacos) {
    // Farm code, company and type letter make up the mask; the underscore after the company keeps
    // 123451 apart from longer numbers.
    EXPECT_EQ(MascaraFTPUlmbrook(QStringLiteral("12345"), QStringLiteral("1"), QLatin1Char('R')), QStringLiteral("/Envio/123451_*.MirelR"));
    // The prefix is built from the farm code without its outer spaces, and the local mask has no
    // underscore before the asterisk.
    EXPECT_EQ(MascaraLocalUlmbrook(PrefixoArquivoUlmbrook(QStringLiteral(" 12345 "), QStringLiteral("1")), QLatin1Char('F')),
              QStringLiteral("123451*.MirelF"));
    EXPECT_TRUE(NomeCasaMascaraUlmbrook(QStringLiteral("/Envio/123451_marco.MirelR"), QStringLiteral("/Envio/123451_*.MirelR")));
    // After 123451 the mask wants an underscore and finds another 1.
    EXPECT_FALSE(NomeCasaMascaraUlmbrook(QStringLiteral("1234511_marco.MirelR"), QStringLiteral("/Envio/123451_*.MirelR")));
    EXPECT_FALSE(NomeCasaMascaraUlmbrook(QStringLiteral("123452_marco.MirelR"), QStringLiteral("123451*.MirelR")));
    EXPECT_FALSE(NomeCasaMascaraUlmbrook(QStringLiteral("123451_marco.MirelF"), QStringLiteral("123451*.MirelR")));
    // The mask must match from the first character, so a name that merely contains the prefix is
    // refused.
    EXPECT_FALSE(NomeCasaMascaraUlmbrook(QStringLiteral("x123451_marco.MirelR"), QStringLiteral("123451*.MirelR")));
    // Returns the four pieces asked for, trimmed, and drops what follows the fourth separator.
    EXPECT_EQ(PedacosLinhaUlmbrook(QStringLiteral(" a ;b; c ;d;e f"), 4),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_EQ(MesReferenciaUlmbrook(QStringLiteral("05/03/2024;1;1;1;")), QStringLiteral("03/2024"));
    // Year, month and day in this order make the text sort as the date does; a missing date gives
    // zeros and comes before the real ones.
    EXPECT_EQ(ChaveDataOrdenacao(QStringLiteral("05/03/2024")), QStringLiteral("20240305"));
    EXPECT_EQ(ChaveDataOrdenacao(QString()), QStringLiteral("00000000"));
    // The last letter of the extension gives the type, with or without a folder before the name.
    EXPECT_EQ(TipoArquivoUlmbrook(QStringLiteral("/Envio/123451_x.MirelF")), QLatin1Char('F'));
    EXPECT_EQ(TipoArquivoUlmbrook(QStringLiteral("123451_x.MirelR")), QLatin1Char('R'));
}

}  // namespace
