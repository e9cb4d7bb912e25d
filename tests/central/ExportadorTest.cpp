// The older central exporter on a real database: the header and period of each mode, the date
// window, the rows and fields of its own selections, the goals, the renderings, the file name,
// and the stops (cancel, a failing essential table).
#include "ArquivosCentraisTeste.h"
#include "central/Exportador.h"
#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"
#include "support/AmbienteTeste.h"
#include "support/RebanhoTeste.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The lines a line reader counts in the file: the line feed kept inside a text starts one.
int linhasLidas(const QString& caminho) { return int(BytesArquivo(caminho).count('\n')); }

// What one run leaves for the tests to check. The lines are read back from disk, so the tests
// judge the file itself, while the period, the start date and the progress steps come from the
// exporter object.
struct TResultadoCentral {
    QString caminho;
    QStringList linhas;
    QString periodo;
    QDate inicio;
    // One pair of step and total per progress call, in the order the calls arrived.
    std::vector<std::pair<int, int>> passos;
};

// Runs one whole export the way the tests need it: options first, then the file name, the open
// file, the start date and the export. Everything that depends on the clock comes from hoje, at
// 10:00, so the names and windows are the same on each run. The optional progresso can throw to
// stop the export.
TResultadoCentral exportaCentral(TvdConnection& c, const QString& pasta, const QString& tipo, const QDate& hoje,
                                  const TExportador::TProgresso& progresso = {}, const QString& empresa = QStringLiteral("1")) {
    QDir().mkpath(pasta);
    TExportador e;
    e.SetTipoExportacao(tipo);
    e.SetNumeroSerie(QStringLiteral("123"));
    e.SetNumeroRelease(QStringLiteral("7.2.5.3"));
    // The quotes and the accent are there on purpose: the header tests expect this name as GRANJA
    // SAO JOSE.
    e.SetNomeGranja(QString::fromUtf8("GRANJA \"SÃO\" JOSÉ"));
    e.SetFlSPS(QStringLiteral("C"));
    e.SetInicioSemana(QStringLiteral("1"));
    const QString nome = TExportador::GeraNomeArquivo(QStringLiteral("123"), false, empresa, pasta, QDateTime(hoje, QTime(10, 0)));
    e.AbreArquivo(pasta + QLatin1Char('/') + nome);
    TResultadoCentral r;
    // The start date is worked out once and the same value is handed to Exporta below, so the
    // window the tests see in r.inicio is the one the rows were selected with.
    r.inicio = e.CalculaDataInicial(hoje);
    r.periodo = e.Periodo();
    r.caminho = e.CaminhoArquivo();
    // Notes the step before passing it on, and calls the caller's function only if one was given,
    // because calling an empty std::function would throw std::bad_function_call.
    const TExportador::TProgresso passo = [&r, &progresso](int p, int n) {
        r.passos.emplace_back(p, n);
        if (progresso) progresso(p, n);
    };
    // The bare throw in the handler passes on the same exception object, so the tests can still
    // tell EAbortSilencioso from EvdErro.
    try {
        e.Exporta(c, QStringLiteral("123"), passo, r.inicio, empresa);
    } catch (...) {
        r.linhas = linhasRegistro(r.caminho);
        throw;
    }
    r.linhas = linhasRegistro(r.caminho);
    return r;
}

// Shares one seeded database and two finished exports among its tests. Both exports run once,
// before the first test, with 15/01/2024 as today: tres covers three months and tudo has no start
// date. The tests only read them, so their order does not matter; a test that changed the database
// would not change the exported files.
class ExportacaoCentral : public ::testing::Test {
protected:
    // The environment must exist before the herd that is built on it, and all the rows must be in
    // before the two exports run, since nothing is exported again later.
    static void SetUpTestSuite() {
        amb = std::make_unique<TAmbienteTeste>();
        r = std::make_unique<TRebanhoTeste>(*amb);
        // The statements run in the order of the list, so sow 950 and mating 981 are there before
        // the rows that point to them. A new row added here appears in both exports if their
        // windows admit it, and can upset the tests that count lines, such as those for codes 102
        // and 103.
        for (const char* sql : {
                 // texts to render; a second sow without a name after the first one's
                 "INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1, Nome, NomePai, dtEntrada, dtRegistro, GUID) VALUES (950, 1, 'a^b', "
                 "'Estrela', 'x' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'y', '2023-06-01', '2023-06-01 09:15:42', '{MATRIZ-950}')",
                 "INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1, dtEntrada, dtRegistro, GUID) VALUES (951, 1, 'M951', '2023-06-02', "
                 "'2023-06-02 09:00:00', '{MATRIZ-951}')",
                 // matings around the three-month window of 15/01/2024, and one with no date at all
                 "INSERT INTO emrCobertura (cdCobertura, cdEmpresa, cdMatriz, dtCobertura, dtRegistro) VALUES (980, 1, 950, "
                 "'2023-10-31', '2023-10-31 08:00:00')",
                 "INSERT INTO emrCobertura (cdCobertura, cdEmpresa, cdMatriz, dtCobertura, dtRegistro) VALUES (981, 1, 950, "
                 "'2023-11-01', '2023-11-01 08:00:00')",
                 "INSERT INTO emrCobertura (cdCobertura, cdEmpresa, cdMatriz, dtCobertura, dtRegistro) VALUES (982, 1, 950, "
                 "'2023-09-01', '2023-12-20 08:00:00')",
                 "INSERT INTO emrCobertura (cdCobertura, cdEmpresa, cdMatriz) VALUES (983, 1, 950)",
                 // an occurrence of type 7, and a type 2 with cause 13
                 "INSERT INTO emrOcorrencia (cdOcorrencia, cdEmpresa, cdTipoOcorrencia, cdMatriz, dtOcorrencia, dtRegistro, flAnimal, "
                 "cdCausa, cdCoberturaRelacionada, GUID) VALUES (985, 1, 7, 950, '2023-12-01', '2023-12-01 08:00:00', 'M', 5, 981, '{OC-985}')",
                 "INSERT INTO emrOcorrencia (cdOcorrencia, cdEmpresa, cdTipoOcorrencia, cdMatriz, dtOcorrencia, dtRegistro, flAnimal, "
                 "cdCausa, cdPerdaReprodRelacionada) VALUES (986, 1, 2, 950, '2023-12-02', '2023-12-02 08:00:00', 'M', 13, 77)",
                 // a mating's service of another farm: the services carry no farm condition
                 "INSERT INTO emrMonta (cdMonta, cdCobertura, nuMonta, dtMonta, dtRegistro, cdEmpresa) VALUES (990, 981, 1, "
                 "'2023-11-01', '2023-11-01 08:00:00', 2)",
                 // a farrowing and its piglets: one born in the window, one before it
                 "INSERT INTO emrParto (cdParto, cdEmpresa, cdMatriz, dtInicioParto, dtRegistro, nuVivo, GUID) VALUES (960, 1, 950, "
                 "'2023-12-10', '2023-12-10 10:00:00', 11, '{PARTO-960}')",
                 "INSERT INTO emrLeitaoMULT (cdLeitao, cdParto, Id1, Sexo, PesoNascimento, cdEmpresa, dtNascimento, nuBaia) VALUES "
                 "(1, 960, 'L1', 'F', 1.45, 1, '2023-12-10', 'B7')",
                 "INSERT INTO emrLeitaoMULT (cdLeitao, cdParto, Id1, Sexo, cdEmpresa, dtNascimento) VALUES (2, 960, 'L2', 'M', 1, "
                 "'2023-01-10')",
                 // a piglet sale's details on a movement of the farm
                 "INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, flTipo, dtMovimentacao, dtRegistro, qtAnimais, GUID) VALUES "
                 "(970, 1, 'V', '2023-12-05', '2023-12-05 11:00:00', 10, '{MOV-970}')",
                 "INSERT INTO emrInfoVendaLeitao (cdInfoVendaLeitao, cdMovAnimais, PesoCarcacas, PercCarneMagra, PercBonificacao) "
                 "VALUES (1, 970, 95.5, 57.25, 3)",
                 // the integration: its account and tokens never go into this file
                 "INSERT INTO emrIntegracaoSistema (cdIntegracaoSistema, nmSistema, flIntegracaoDisponivel) VALUES (1, 'PARCEIRO', 'S')",
                 "INSERT INTO emrIntegracaoSistemaGranja (cdIntegracaoSistemaGranja, cdIntegracaoSistema, cdEmpresa, nmUsuario, deSenha, "
                 "accessToken, flSituacao, flTermoAceite, dtAtivacaoIntegracao, GUID) VALUES (1, 1, 1, 'usr', 'pw', 'tok123', 'A', 'S', "
                 "'2024-01-02', '{INT-1}')",
                 "INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario, flStatus, flAtivo, email) VALUES (5, 10, 'MARIA', '0', 'S', "
                 "'maria@granja.br')",
                 "INSERT INTO evdAcessoUsuario (cdUsuario, cdItemAcesso, flPermissao) VALUES (5, 3001, 'S')",
             })
            r->Executa(QString::fromUtf8(sql));
        // Each export gets a folder of its own. Both use the same serial number, farm and time, so
        // in a shared folder the second would find its name taken and move to another hour.
        tres = exportaCentral(r->Conexao(), amb->Arquivo(QStringLiteral("tres")), QStringLiteral("3"), QDate(2024, 1, 15));
        tudo = exportaCentral(r->Conexao(), amb->Arquivo(QStringLiteral("tudo")), QStringLiteral("T"), QDate(2024, 1, 15));
    }
    // Released in the reverse order of creation, because the herd was built with a reference to
    // the environment.
    static void TearDownTestSuite() {
        r.reset();
        amb.reset();
    }
    // Held by pointer so that the database is created in SetUpTestSuite and not during static
    // initialisation, before the test program has started.
    static std::unique_ptr<TAmbienteTeste> amb;
    static std::unique_ptr<TRebanhoTeste> r;
    static TResultadoCentral tres, tudo;
};
std::unique_ptr<TAmbienteTeste> ExportacaoCentral::amb;
std::unique_ptr<TRebanhoTeste> ExportacaoCentral::r;
TResultadoCentral ExportacaoCentral::tres;
TResultadoCentral ExportacaoCentral::tudo;

// The current month counts as one of the three: from 15/01/2024 the window reaches back over
// December and November and opens on 01/11/2023, not on 15/10 or 15/11.
TEST_F(ExportacaoCentral, TresMesesComecaNoPrimeiroDiaDoMesDoisMesesAntes) {
    EXPECT_EQ(tres.inicio, QDate(2023, 11, 1));
    EXPECT_EQ(tres.periodo, QStringLiteral("01/11/2023"));
    ASSERT_GE(tres.linhas.size(), 3);
    EXPECT_EQ(campos(tres.linhas.first()).mid(0, 2), (QStringList{QStringLiteral("0"), QStringLiteral("CENTRAL")}));
    // Index 53 is the 54th field, since the list counts from 0. Its parts are joined by #: the
    // month of the start date, serial and farm, the farm name without quotes or accents, the
    // release, the SPS flag, the period and the first day of the week.
    EXPECT_EQ(campos(tres.linhas.first()).value(53), QStringLiteral("2023/11#123-1#GRANJA SAO JOSE#7.2.5.3#C#01/11/2023#1"));
    // Either date is enough to let a mating in. Mating 982 is dated 01/09/2023, before the window,
    // and goes out through its registration on 20/12, while 980 has both dates on 31/10, one day
    // too early.
    EXPECT_TRUE(linhaDaChave(tres.linhas, 6, QStringLiteral("980")).isEmpty());   // dated and registered in October
    EXPECT_FALSE(linhaDaChave(tres.linhas, 6, QStringLiteral("981")).isEmpty());  // dated on the first day
    EXPECT_FALSE(linhaDaChave(tres.linhas, 6, QStringLiteral("982")).isEmpty());  // registered in December
    // the piglet born before the window stays out
    EXPECT_FALSE(linhaDaChave(tres.linhas, 18, QStringLiteral("1")).isEmpty());
    // Piglet 2 belongs to farrowing 960 of 10/12/2023, which is inside the window, but was born on
    // 10/01/2023. The piglet's own birth date decides, not the date of its farrowing.
    EXPECT_TRUE(linhaDaChave(tres.linhas, 18, QStringLiteral("2")).isEmpty());
    // The footer carries the number of line feeds in the file, its own included. It is compared
    // with the raw bytes rather than with the list of records, because a text with a line feed
    // inside makes the two differ.
    EXPECT_EQ(tres.linhas.last(), QStringLiteral("99^^%1").arg(linhasLidas(tres.caminho)));
}

// Without a start date the result is an invalid QDate and the period is the word TUDO. Mating 980,
// left out by the three-month export, now goes in.
TEST_F(ExportacaoCentral, TudoEscreveTUDOEDeixaForaALinhaSemDataNemRegistro) {
    EXPECT_FALSE(tudo.inicio.isValid());
    EXPECT_EQ(tudo.periodo, QStringLiteral("TUDO"));
    // With no start date to take the month from, the header shows the month of today, 2024/01,
    // where the three-month export shows 2023/11.
    EXPECT_EQ(campos(tudo.linhas.first()).value(53), QStringLiteral("2024/01#123-1#GRANJA SAO JOSE#7.2.5.3#C#TUDO#1"));
    for (const char* cobertura : {"980", "981", "982"}) EXPECT_FALSE(linhaDaChave(tudo.linhas, 6, QLatin1String(cobertura)).isEmpty());
    // Mating 983 has neither a mating date nor a registration date. Lifting the window does not
    // bring it in: this selection still asks for at least one of the two.
    EXPECT_TRUE(linhaDaChave(tudo.linhas, 6, QStringLiteral("983")).isEmpty());
    // a table without a date window keeps every row
    EXPECT_FALSE(linhaDaChave(tudo.linhas, 5, QStringLiteral("951")).isEmpty());
    EXPECT_EQ(tudo.linhas.last(), QStringLiteral("99^^%1").arg(linhasLidas(tudo.caminho)));
}

TEST_F(ExportacaoCentral, CodigosNaOrdemDoArquivoCom36PassosDeProgresso) {
    // The order the reader of the file relies on, not a numeric run: 23 and 28 are absent and 101
    // to 103 close the list. It holds 35 codes while the progress counts 36 steps, so a step
    // number cannot be taken as a place in this list.
    const std::vector<int> ordem{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                 19, 20, 21, 22, 24, 25, 26, 27, 29, 30, 31, 32, 33, 34, 101, 102, 103};
    // Place in the list of the last code seen. It may stay the same, because a table gives several
    // lines, or jump ahead, because a table may give none, but it may not go back. Codes 5, 5, 7
    // give places 4, 4, 6 and pass; a 6 after that gives 5 and fails.
    size_t posicao = 0;
    // Leaves out the first and the last line, the header and the footer, which have no place in
    // the order checked here.
    for (const QString& l : tudo.linhas.mid(1, tudo.linhas.size() - 2)) {
        const QStringList c = campos(l);
        // Each data line has 60 fields whatever its table, with empty ones in between. This must
        // stop the test, since the lines after it index into the list.
        ASSERT_EQ(c.size(), 60) << l.toStdString();
        EXPECT_EQ(c[1], QStringLiteral("123-1"));
        const auto it = std::find(ordem.begin(), ordem.end(), c[0].toInt());
        ASSERT_NE(it, ordem.end()) << l.toStdString();
        EXPECT_GE(size_t(it - ordem.begin()), posicao) << "code " << c[0].toStdString() << " out of order";
        posicao = size_t(it - ordem.begin());
    }
    // The size is asserted first so that the loop covers steps 1 to 36 and not a shorter run that
    // happens to match. The total is 36 from the first call on.
    ASSERT_EQ(tudo.passos.size(), 36u);
    for (size_t i = 0; i < tudo.passos.size(); ++i) EXPECT_EQ(tudo.passos[i], std::make_pair(int(i) + 1, 36));
}

// Sow 950 carries the awkward texts, and 951, inserted after it without a name or a father's name,
// shows whether values leak from one row to the next.
TEST_F(ExportacaoCentral, TextosRenderizadosEValorAusenteNaoHerdado) {
    const QStringList primeira = campos(linhaDaChave(tudo.linhas, 5, QStringLiteral("950")));
    ASSERT_EQ(primeira.size(), 60);
    // The caret separates the fields, so one inside a text is written as its numeric entity. Left
    // as it is, it would split a^b in two and push every later field one place on.
    EXPECT_EQ(primeira[35], QStringLiteral("a&#94;b"));
    EXPECT_EQ(primeira[49], QStringLiteral("Estrela"));
    EXPECT_EQ(primeira[54], QStringLiteral("{MATRIZ-950}"));
    // the line break keeps its LF (a line of the file of its own) and loses the CR
    const QString arquivo = QString::fromLatin1(BytesArquivo(tudo.caminho));
    // Field 51 is the father's name, inserted as x, CR, LF, y. The search runs over the raw bytes
    // because a reader of whole records would hide where the line breaks.
    EXPECT_TRUE(arquivo.contains(QStringLiteral("^x\ny^"))) << "field 51 of sow 950";
    EXPECT_FALSE(arquivo.contains(QStringLiteral("x\r\ny")));
    // The seeded rows hold a single line feed inside a text, that of sow 950. It adds one physical
    // line to the records, hence the 1; another such text in the seed would raise it.
    EXPECT_EQ(linhasLidas(tudo.caminho), tudo.linhas.size() + 1);
    const QStringList segunda = campos(linhaDaChave(tudo.linhas, 5, QStringLiteral("951")));
    ASSERT_EQ(segunda.size(), 60);
    // Empty, and not Estrela, although the sow before had a name. A null column must clear the
    // field instead of leaving what the previous row put there.
    EXPECT_EQ(segunda[49], QString());
    EXPECT_EQ(segunda[50], QString());
    EXPECT_EQ(segunda[35], QStringLiteral("M951"));
}

// The file does not repeat the stored codes for these two occurrences: type 7 goes out as 3 with
// its cause 5 kept, and cause 13 of a type 2 goes out as 1 with its type kept.
TEST_F(ExportacaoCentral, OcorrenciaTipo7ComoTipo3ETipo2Causa13ComoCausa1) {
    // linhaEsperada numbers the fields from 1, as the file does, while campos counts from 0: field
    // 4 here is tipo2[3] below.
    comparaCampos(linhaDaChave(tudo.linhas, 7, QStringLiteral("985")),
                  linhaEsperada({{1, "7"}, {2, "123-1"}, {3, "985"}, {4, "3"}, {5, "5"}, {7, "950"}, {10, "981"},
                                 {28, "01122023 080000"}, {29, "01122023 000000"}, {41, "M"}, {55, "{OC-985}"}}));
    const QStringList tipo2 = campos(linhaDaChave(tudo.linhas, 7, QStringLiteral("986")));
    ASSERT_EQ(tipo2.size(), 60);
    EXPECT_EQ(tipo2[3], QStringLiteral("2"));
    EXPECT_EQ(tipo2[4], QStringLiteral("1"));
    // Field 10 changes its source with the type of occurrence. For 985 it holds the related mating
    // 981, and for this type 2 it holds 77, the related reproductive loss.
    EXPECT_EQ(tipo2[9], QStringLiteral("77"));
}

TEST_F(ExportacaoCentral, SelecoesPropriasDeMontaLeitoesVendaDeLeitoesIntegracaoEUsuario) {
    // the service of another farm goes too: the services carry no farm condition
    EXPECT_FALSE(linhaDaChave(tudo.linhas, 11, QStringLiteral("990")).isEmpty());
    // Numbers are written with a point and five decimals, so 1.45 becomes 1.45000, and a date
    // without a time gets 000000 as its time.
    comparaCampos(linhaDaChave(tudo.linhas, 18, QStringLiteral("1")),
                  linhaEsperada({{1, "18"}, {2, "123-1"}, {3, "1"}, {4, "960"}, {23, "1.45000"}, {28, "10122023 000000"},
                                 {35, "B7"}, {36, "L1"}, {41, "F"}}));
    // The sale details were inserted without a GUID. Field 55 therefore holds that of movement
    // 970, which also supplies the link in field 4.
    comparaCampos(linhaDaChave(tudo.linhas, 16, QStringLiteral("1")),
                  linhaEsperada({{1, "16"}, {2, "123-1"}, {3, "1"}, {4, "970"}, {23, "95.50000"}, {24, "57.25000"},
                                 {25, "3.00000"}, {55, "{MOV-970}"}}));
    // The user name, password and token seeded for this integration are not among the expected
    // fields, and the line is compared as a whole.
    const QStringList integracoes = linhasDoCodigo(tudo.linhas, 102);
    ASSERT_EQ(integracoes.size(), 1);
    comparaCampos(integracoes.first(), linhaEsperada({{1, "102"}, {2, "123-1"}, {3, "1"}, {4, "1"}, {28, "02012024 000000"},
                                                      {41, "A"}, {42, "S"}, {55, "{INT-1}"}}));
    const QStringList usuarios = linhasDoCodigo(tudo.linhas, 103);
    ASSERT_EQ(usuarios.size(), 1);
    comparaCampos(usuarios.first(), linhaEsperada({{1, "103"}, {2, "123-1"}, {3, "5"}, {4, "10"}, {41, "S"}, {42, "S"}, {59, "MARIA"},
                                                   {60, "maria@granja.br"}}));
}

// The expected lines are derived from the columns of the goals table and not from a fixed list. A
// column added to the table is thus expected as a new goal unless it joins the excluded names
// below.
TEST_F(ExportacaoCentral, MetasUmaLinhaPorValorEUmaComOGuidQuandoHa) {
    QSqlQuery q = r->Conexao().Executa(QStringLiteral("SELECT a.* FROM emrMetaSuino a WHERE a.cdEmpresa = 1"));
    ASSERT_TRUE(q.next());
    const QSqlRecord rec = q.record();
    QStringList metas;
    bool temGuid = false;
    QString guid;
    for (int i = 0; i < rec.count(); ++i) {
        // Names are compared in upper case, since the database and the exporter need not agree on
        // the case.
        const QString nome = rec.fieldName(i).toUpper();
        if (nome == QLatin1String("GUID")) {
            temGuid = true;
            guid = q.value(i).toString();
        } else if (!QStringList{"CDMETASUINO", "CDEMPRESA", "FLUTILIZACORMETAS2", "FLUTILIZACORMETAMIREL", "CORACIMAMETA",
                                "CORABAIXOMETA"}
                        .contains(nome)) {
            metas << nome;
        }
    }
    // The column loop read only the first row, so the counts below hold for a single goal row and
    // no more.
    ASSERT_FALSE(q.next()) << "one goal row";
    const QStringList linhas = linhasDoCodigo(tudo.linhas, 29);
    EXPECT_EQ(linhas.size(), metas.size() + (temGuid ? 1 : 0));
    QStringList nomes;
    int comGuid = 0;
    for (const QString& l : linhas) {
        const QStringList c = campos(l);
        ASSERT_EQ(c.size(), 60);
        // A line without a name in field 36 is the GUID line. The two kinds exclude each other:
        // this one has a GUID and no value, and a named goal has no GUID.
        if (c[35].isEmpty()) {
            ++comGuid;
            EXPECT_EQ(c[54], guid);
            EXPECT_EQ(c[22], QString());
        } else {
            nomes << c[35].toUpper();
            EXPECT_EQ(c[54], QString());
        }
    }
    EXPECT_EQ(comGuid, temGuid ? 1 : 0);
    // Compares order as well as content: the goals leave in the order of the table's columns.
    EXPECT_EQ(nomes, metas);
    // Set only when the line is found, so that a missing goal fails the test instead of skipping
    // its value check.
    bool gestacao = false;
    for (const QString& l : linhas)
        if (campos(l)[35].toUpper() == QLatin1String("DIASGESTACAO_R")) {
            gestacao = true;
            EXPECT_EQ(campos(l)[22], QStringLiteral("114.90000"));
        }
    EXPECT_TRUE(gestacao);
}

// ---- the file name and the stops -------------------------------------------------------------

TEST(ExportadorCentralNome, NomeTomadoPassaUmaHoraNaMesmaData) {
    TAmbienteTeste amb;
    const QString pasta = amb.Arquivo(QStringLiteral("nomes"));
    QDir().mkpath(pasta);
    const QDateTime agora(QDate(2024, 1, 15), QTime(23, 40, 5));
    const QString primeiro = TExportador::GeraNomeArquivo(QStringLiteral("123"), false, QStringLiteral("7"), pasta, agora);
    // The name is the serial padded to ten digits, the farm to three, then date, hour, minute and
    // second: 0000000123, 007, 20240115, 2340, 05. The blank in the literal is removed before
    // comparing.
    EXPECT_EQ(primeiro, QStringLiteral("VandorelMirel0000000123007202401152340 05.vdr").remove(QLatin1Char(' ')));
    // With the flag on, XX takes the first two of the ten serial positions, so the name keeps its
    // length.
    EXPECT_EQ(TExportador::GeraNomeArquivo(QStringLiteral("123"), true, QStringLiteral("7"), pasta, agora),
              QStringLiteral("VandorelMirelXX00000123007202401152340 05.vdr").remove(QLatin1Char(' ')));
    // An empty file is enough, because only the existence of the name counts.
    QFile f(pasta + QLatin1Char('/') + primeiro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // One hour after 23:40 is 00:40, and the date part stays 20240115 instead of moving on to the
    // 16th. The minutes and seconds are kept.
    EXPECT_EQ(TExportador::GeraNomeArquivo(QStringLiteral("123"), false, QStringLiteral("7"), pasta, agora),
              QStringLiteral("VandorelMirel0000000123007202401150040 05.vdr").remove(QLatin1Char(' ')));
}

// Gives each test a database of its own, because these tests drop tables. The members depend on
// the order they are declared in: amb has to be built before r and pasta, which use it, and is
// destroyed after them.
class ExportacaoCentralBanco : public ::testing::Test {
protected:
    TAmbienteTeste amb;
    TRebanhoTeste r{amb, TRebanhoInicial::SoCadastros};
    QString pasta = amb.Arquivo(QStringLiteral("exportacao"));
};

TEST_F(ExportacaoCentralBanco, GranjaSemLinhasTemCabecalhoERodape) {
    // farm 99 has no row: only the tables without a farm condition may give lines
    const TResultadoCentral e = exportaCentral(r.Conexao(), pasta, QStringLiteral("M"), QDate(2024, 1, 15), {}, QStringLiteral("99"));
    // Mode M opens the window on the first day of the same month one year earlier.
    EXPECT_EQ(e.inicio, QDate(2023, 1, 1));
    EXPECT_EQ(campos(e.linhas.first()).value(53), QStringLiteral("2023/01#123-99#GRANJA SAO JOSE#7.2.5.3#C#01/01/2023#1"));
    for (const QString& l : e.linhas.mid(1, e.linhas.size() - 2)) {
        const int codigo = campos(l).value(0).toInt();
        EXPECT_TRUE(codigo == 30 || codigo == 32 || codigo == 33 || codigo == 34 || codigo == 101 || codigo == 20 || codigo == 21 ||
                    codigo == 22 || codigo == 24 || codigo == 25 || codigo == 11)
            << l.toStdString();
    }
    // The number of records can stand for the number of lines only because no text in this export
    // holds a line feed. The header and the footer are both counted.
    EXPECT_EQ(e.linhas.last(), QStringLiteral("99^^%1").arg(e.linhas.size()));
}

TEST_F(ExportacaoCentralBanco, CancelarParaSemRodape) {
    // The callback throws at the fifth step and the exception travels through the export up to the
    // caller, which is how a cancel reaches it.
    EXPECT_THROW(exportaCentral(r.Conexao(), pasta, QStringLiteral("T"), QDate(2024, 1, 15),
                                [](int passo, int) {
                                    if (passo == 5) throw EAbortSilencioso();
                                }),
                 EAbortSilencioso);
    // The helper's result is lost with the exception, so the file is looked up in the folder and
    // read again. It stays on disk after the cancel.
    const QStringList arquivos = QDir(pasta).entryList(QDir::Files);
    ASSERT_EQ(arquivos.size(), 1);
    const QStringList linhas = linhasRegistro(pasta + QLatin1Char('/') + arquivos.first());
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_FALSE(linhas.last().startsWith(QLatin1String("99^^")));
}

TEST_F(ExportacaoCentralBanco, TabelaAusenteFicaDeForaMasIntegracoesAusentesEncerram) {
    // This is the table behind code 11. Losing it costs only its lines, and the export still
    // reaches the footer.
    r.Executa(QStringLiteral("DROP TABLE emrMonta"));
    const TResultadoCentral e = exportaCentral(r.Conexao(), pasta, QStringLiteral("T"), QDate(2024, 1, 15));
    EXPECT_EQ(e.linhas.last(), QStringLiteral("99^^%1").arg(e.linhas.size()));
    r.Executa(QStringLiteral("DROP TABLE emrIntegracaoSistemaGranja"));
    // The integrations have no such tolerance, and the failure comes out as EvdErro. The first
    // file is in another folder and plays no part here.
    EXPECT_THROW(exportaCentral(r.Conexao(), amb.Arquivo(QStringLiteral("segunda")), QStringLiteral("T"), QDate(2024, 1, 15)), EvdErro);
}

}  // namespace
