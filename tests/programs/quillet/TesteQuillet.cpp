// Quillet, the database translation utility: started for real from the build's program folder on
// a data folder holding a copy of the farm database and a Spanish language file; its country and
// states step on databases whose municipalities use the states; its interval languages; a
// database that does not open.
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/util/IniFile.h"
#include "maintenance/TraducaoBanco.h"
#include "programs/quillet/Quillet.h"
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"
#include "support/ServidorFirebird.h"
#include "support/ValoresBanco.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <gtest/gtest.h>

#ifndef MIREL_PASTA_PROGRAMAS
#error "MIREL_PASTA_PROGRAMAS must name the build's program folder"
#endif

namespace {

// The test's own Spanish file: "LEITOES DESCLASSIFICADOS" and CONTA_03 are left out on purpose.
const char* const kLinguagem =
    "[SP]\n"
    "AJUDA\tAyuda\n"
    "PLANTEL REPRODUTIVO\tPlantel reproductor\n"
    "GESTACAO\tGestación\n"
    "MATERNIDADE\tMaternidad\n"
    "PRE-CRECHE\tPre-destete\n"
    "CRECHE\tDestete\n"
    "RECRIA\tRecría\n"
    "TERMINACAO\tTerminación\n"
    "AVALIACAO\tEvaluación\n"
    "LOTE_AVALIACAO\tEVALUACIÓN\n"
    "LOTE_DESCLASSIFICADOS\tDESCLASIFICADOS\n"
    "MORTE\tMUERTE\n"
    "REPETICAO DE CIO\tREPETICIÓN DE CELO\n"
    "CIO DE MARRA\tCELO DE CACHORRA\n"
    "FALSA PRENHEZ\tFALSA PREÑEZ\n"
    "DESCLASSIFICACAO\tDESCLASIFICACIÓN\n"
    "NORMAL\tNormal es\n"
    "INDUZIDO E DISTOCICO\tInducido y distócico\n"
    "CONTA_01\tGastos de mantenimiento de instalaciones\n"
    "CONTA_02\tAdubo d'água\n"
    "CICLO_07\tCiclo\n"
    "RACAO INICIAL\tRación inicial\n";

// A file that cannot be opened gives a null string, which compares equal to an empty one. Line
// ends are kept as they are in the file, so a rewrite that changed only those would be noticed.
QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every row of the tables the utility may write, and the states.
QByteArray somaLinhas(TvdConnection& c) {
    // The sort orders matter: SQL promises no row order without them, and the same data could then
    // give two different sums.
    const char* const consultas[] = {
        "SELECT cdFase, nmFase FROM emrFase ORDER BY 1",
        "SELECT cdLote, nmLote FROM emrLote WHERE cdLote < 0 ORDER BY 1",
        "SELECT cdTipoOcorrencia, nmTipoOcorrencia FROM emrTipoOcorrencia ORDER BY 1",
        "SELECT cdTipoParto, nmTipoParto FROM emrTipoParto ORDER BY 1",
        "SELECT cdConta, nmConta FROM evdConta ORDER BY 1",
        "SELECT cdCausa, nmCausa FROM emrCausa ORDER BY 1",
        "SELECT cdEstoqueMatrizSituacaoIdeal, Ciclo FROM emrEstoqueMatrizSituacaoIdeal ORDER BY 1",
        "SELECT tipo, cdIntervalo, descricao FROM evdConfigIntervalo ORDER BY 1, 2",
        "SELECT cdPais, nmPais FROM evdPais ORDER BY 1",
        "SELECT cdUF, nmUF, Sigla FROM evdUF ORDER BY 1",
        "SELECT nmEntidade FROM evdEntidade WHERE cdEntidade = 0",
        "SELECT flIdioma, flquillet FROM emrConfig",
    };
    // One hash runs through all the queries. The value means nothing by itself; the tests compare
    // one taken before with one taken after.
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const char* sql : consultas) {
        // The queries have one to three columns, and the loop stops at the first index whose value
        // is invalid, as QSqlQuery answers for a column that does not exist. The bar after each
        // value keeps the pair ab, c apart from a, bc.
        QSqlQuery q = c.Executa(QString::fromLatin1(sql));
        while (q.next())
            for (int i = 0; i < 3 && q.value(i).isValid(); ++i) h.addData((q.value(i).toString() + '|').toUtf8());
        // Releases the cursor before the next query runs on the same connection.
        q.finish();
    }
    return h.result();
}

// The states of country 1 by abbreviation.
QMap<QString, QString> estados(TvdConnection& c) {
    // The map sorts by abbreviation, so the order of the rows does not matter. A repeated
    // abbreviation would overwrite the earlier one without notice, which is why the tests also
    // count the rows or leave some codes out of the query.
    QMap<QString, QString> r;
    QSqlQuery q = c.Executa(QStringLiteral("SELECT Sigla, nmUF FROM evdUF WHERE cdPais = 1"));
    while (q.next()) r.insert(q.value(0).toString(), q.value(1).toString());
    q.finish();
    return r;
}

// The 27 states expected after language 0, compared as a whole: a missing or extra state, or a
// name that differs in one accent or letter case, fails the test.
const QMap<QString, QString> kBrasil = {
    {"SC", "Santa Catarina"}, {"RS", "Rio Grande do Sul"}, {"PR", "Paraná"},      {"SP", "São Paulo"},
    {"RJ", "Rio de Janeiro"}, {"MG", "Minas Gerais"},      {"ES", "Espírito Santo"}, {"MS", "Mato Grosso do Sul"},
    {"MT", "Mato Grosso"},    {"GO", "Goiás"},             {"TO", "Tocantis"},    {"DF", "Distrito Federal"},
    {"BA", "Bahía"},          {"SE", "Sergipe"},           {"AL", "Alagoas"},     {"PE", "Pernambuco"},
    {"PB", "Paraíba"},        {"RN", "Rio Grande do Norte"}, {"CE", "Ceará"},     {"PI", "Piauí"},
    {"MA", "Maranhão"},       {"PA", "Pará"},              {"RO", "Rondônia"},    {"RR", "Roraima"},
    {"AP", "Amapá"},          {"AM", "Amazonas"},          {"AC", "Acre"},
};

// The 23 provinces expected after language 6. BA, SC, SE, CE and RN also occur in the Brazilian
// list for other places, so an abbreviation alone does not tell which state a row holds.
const QMap<QString, QString> kArgentina = {
    {"BA", "Buenos Aires"}, {"CA", "Catamarca"},  {"CC", "Chaco"},      {"CB", "Chubut"},     {"CD", "Córdoba"},
    {"CE", "Corrientes"},   {"ER", "Entre Ríos"}, {"FO", "Formosa"},    {"JU", "Jujuy"},      {"LP", "La Pampa"},
    {"LR", "La Rioja"},     {"ME", "Mendoza"},    {"MI", "Misiones"},   {"NE", "Neuquén"},    {"RN", "Río Negro"},
    {"ST", "Salta"},        {"SJ", "San Juan"},   {"SL", "San Luis"},   {"SC", "Santa Cruz"}, {"SF", "Santa Fe"},
    {"SE", "Santiago del Estero"},
    // The list's name is longer than the column (50): cut, never refused.
    {"TF", "Tierra del Fuego, Antártida e Islas del Atlántico"},
    {"TU", "Tucumán"},
};

// ---------------------------------------------------------------------------------------------
// The program itself.

class QuilletProcesso : public ::testing::Test {
protected:
    // Prepares the folder the program will work on. The farm database lives in an inner block so
    // that its connection is gone before a test starts the program on the same file. Skipping here
    // also skips the body of the test.
    void SetUp() override {
        if (TServidorFirebird::DosTestes()) GTEST_SKIP() << "o Quillet abre o arquivo com o motor embutido";
        amb.EscreveArquivo(QStringLiteral("Linguagem.txt"), QString::fromUtf8(kLinguagem));
        {
            // The farm database where a first start puts it (BD_CONFIG.ini is written by the program).
            TBancoFazenda banco(amb);
            TvdConnection& c = banco.Conexao();
            // The rows must be committed, since the program reads them from another process and
            // would not see an open transaction.
            c.BeginTrans();
            c.ExecutaComando(QStringLiteral("INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) "
                                            "VALUES ('TST', 1, 0, 7, 'Abaixo de 7 dias')"));
            // The name equals a key of the language file on purpose: the group would change if the
            // program translated feed groups by their text.
            c.ExecutaComando(QStringLiteral("INSERT INTO efabGrupoRacao (cdGrupoRacao, nmGrupoRacao) VALUES (901, 'RACAO INICIAL')"));
            c.CommitTrans();
            // Kept from before the first run. The language file has no key for this account, so
            // its name must still be this one afterwards.
            conta3 = ValorTexto(c, QStringLiteral("SELECT nmConta FROM evdConta WHERE cdConta = 3"));
        }
    }
    // Runs the program to its end; its exit code (-1 when it did not end in time).
    int roda(const QStringList& argumentos) {
        // Starts the real program with the test's folder as its home and waits for it. A result of
        // 0 or more is the program's own exit code; a program that does not start, does not end in
        // time or crashes gives -1, so a check for 0 catches all of these.
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // The rest of the environment is inherited; this variable points the program at the
        // temporary folder.
        ambiente.insert(QStringLiteral("MIREL_HOME"), amb.Pasta());
        // Qt's offscreen platform lets the program run on a machine without a display.
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A lock folder set for the test process is not handed on to the program.
        ambiente.remove(QStringLiteral("FIREBIRD_LOCK"));
        p.setProcessEnvironment(ambiente);
        // Puts errors and normal output into one text, which the tests print when the exit code is
        // wrong.
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The folder and the name are joined as adjacent literals, so the macro has to expand to a
        // quoted string.
        p.start(QStringLiteral(MIREL_PASTA_PROGRAMAS "/quillet"), argumentos);
        // Two minutes at most. On this path saida is not updated and still holds the output of an
        // earlier run, if there was one.
        if (!p.waitForFinished(120000)) {
            p.kill();
            // Waits for the killed process to go, so that the QProcess object is not destroyed
            // while it still runs.
            p.waitForFinished(5000);
            return -1;
        }
        saida = QString::fromLocal8Bit(p.readAll());
        // After a crash the exit code has no meaning, so it is replaced by -1.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // A connection of the test's own, only while the program is not running.
    std::unique_ptr<TvdConnection> abre() {
        // A new UUID in the name means that no two calls pass the same one, even within one test.
        return TBancoTeste::AbreBanco(amb.Arquivo(QStringLiteral("bdmr.fdb")),
                                      QStringLiteral("quillet-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    }
    // Opens the ini again on each call, so it returns what the last run wrote and not an older
    // copy.
    QString idioma() { return TIniFile(amb.Arquivo(QStringLiteral("Sistema.ini"))).ReadString("Config", "Idioma"); }

    TAmbienteTeste amb;
    QString conta3;
    QString saida;
};

// Two runs on the same database: the second starts from the Spanish texts the first one left, so
// it also proves that the way back to Portuguese works. The checks after each run cover a
// translated text, a text without a key and the tables that must not change.
TEST_F(QuilletProcesso, EspanholEDepoisPortugues) {
    ASSERT_EQ(roda({"10", "2"}), 0) << saida.toStdString();
    EXPECT_EQ(idioma(), "2");
    {
        // The connection lives in this block only and is closed before the program runs again.
        auto c = abre();
        // The position in the list is the phase code, from 0 to 8.
        const QStringList fases = {"Plantel reproductor", "Gestación", "Maternidad", "Pre-destete", "Destete",
                                   "Recría", "Terminación", "Destete", "Evaluación"};  // 7: the translation of "Creche"
        for (int f = 0; f <= 8; ++f)
            EXPECT_EQ(ValorTexto(*c, QStringLiteral("SELECT nmFase FROM emrFase WHERE cdFase = %1").arg(f)), fases[f]) << f;
        // The batches have keys of their own. AVALIACAO would give Evaluación, while
        // LOTE_AVALIACAO gives the capitals expected here.
        EXPECT_EQ(ValorTexto(*c, "SELECT nmLote FROM emrLote WHERE cdLote = -1001"), "EVALUACIÓN");
        EXPECT_EQ(ValorTexto(*c, "SELECT nmLote FROM emrLote WHERE cdLote = -2000"), "DESCLASIFICADOS");
        // Codes 2, 4 and 8 have no key in the language file and keep their Portuguese text. The
        // other five are found by keys written without accents.
        const QMap<int, QString> ocorrencias = {{1, "MUERTE"},           {2, "DESCARTE"},         {3, "REPETICIÓN DE CELO"},
                                                {4, "ABORTO"},           {5, "CELO DE CACHORRA"}, {6, "DESCLASIFICACIÓN"},
                                                {7, "FALSA PREÑEZ"},     {8, "SALTA CIO"}};
        for (auto it = ocorrencias.cbegin(); it != ocorrencias.cend(); ++it)
            EXPECT_EQ(ValorTexto(*c, QStringLiteral("SELECT nmTipoOcorrencia FROM emrTipoOcorrencia WHERE cdTipoOcorrencia = %1")
                                         .arg(it.key())),
                      it.value())
                << it.key();
        EXPECT_EQ(ValorTexto(*c, "SELECT nmTipoParto FROM emrTipoParto WHERE cdTipoParto = 1"), "Normal es");
        EXPECT_EQ(ValorTexto(*c, "SELECT nmTipoParto FROM emrTipoParto WHERE cdTipoParto = 2"), "INDUZIDO") << "sem chave: o próprio texto";
        EXPECT_EQ(ValorTexto(*c, "SELECT nmTipoParto FROM emrTipoParto WHERE cdTipoParto = 6"), "Inducido y distócico");
        // The numbered keys: cut to the column in the program, an apostrophe kept whole, a row without a key left alone.
        QSqlQuery conta = c->Executa(QStringLiteral("SELECT nmConta FROM evdConta WHERE cdConta = 1"));
        ASSERT_TRUE(conta.next());
        // The file's text, Gastos de mantenimiento de instalaciones, is cut after 30 characters,
        // which leaves ins of the last word.
        EXPECT_EQ(conta.value(0).toString(), "Gastos de mantenimiento de ins");
        conta.finish();
        EXPECT_EQ(ValorTexto(*c, "SELECT nmConta FROM evdConta WHERE cdConta = 2"), "Adubo d'água");
        EXPECT_EQ(ValorTexto(*c, "SELECT nmConta FROM evdConta WHERE cdConta = 3"), conta3);
        // The file gives only the word Ciclo for CICLO_07; the sign in front and the number 7 are
        // added to it.
        EXPECT_EQ(ValorTexto(*c, "SELECT Ciclo FROM emrEstoqueMatrizSituacaoIdeal WHERE cdEstoqueMatrizSituacaoIdeal = 7"), "> Ciclo 7");
        // The language file has no entry for this text, so the interval translation does not
        // depend on it.
        EXPECT_EQ(ValorTexto(*c, "SELECT descricao FROM evdConfigIntervalo WHERE tipo = 'TST'"), "Menos de 7 días");
        // The utility translates no feed group by its own text, and leaves emrConfig to the login's run.
        EXPECT_EQ(ValorTexto(*c, "SELECT nmGrupoRacao FROM efabGrupoRacao WHERE cdGrupoRacao = 901"), "RACAO INICIAL");
        EXPECT_EQ(ValorTexto(*c, "SELECT flIdioma FROM emrConfig"), "0");
        // Spanish of Spain: the country and its states stay.
        EXPECT_EQ(ValorTexto(*c, "SELECT nmPais FROM evdPais WHERE cdPais = 1"), "BRASIL");
        EXPECT_EQ(estados(*c).value("SC"), "SANTA CATARINA");
    }

    // The same first argument with language 0. From here on the expected texts are Portuguese
    // again.
    ASSERT_EQ(roda({"10", "0"}), 0) << saida.toStdString();
    EXPECT_EQ(idioma(), "0");
    auto c = abre();
    // The interval text was Spanish after the first run, so it has to be recognised in that
    // language to be turned back.
    EXPECT_EQ(ValorTexto(*c, "SELECT descricao FROM evdConfigIntervalo WHERE tipo = 'TST'"), "Abaixo de 7 dias");
    // Language 0 does rewrite the country, unlike 2: the capitals seen after the first run are
    // gone, here and in the states.
    EXPECT_EQ(ValorTexto(*c, "SELECT nmPais FROM evdPais WHERE cdPais = 1"), "Brasil");
    EXPECT_EQ(estados(*c), kBrasil);
    // The file has no Portuguese section: every phase takes its own name.
    EXPECT_EQ(ValorTexto(*c, "SELECT nmFase FROM emrFase WHERE cdFase = 1"), "Gestação");
    EXPECT_EQ(ValorTexto(*c, "SELECT nmFase FROM emrFase WHERE cdFase = 7"), "Creche");
    // The occurrence held FALSA PREÑEZ before this run. Without a Portuguese section it must
    // return to its own name and not keep the Spanish one.
    EXPECT_EQ(ValorTexto(*c, "SELECT nmTipoOcorrencia FROM emrTipoOcorrencia WHERE cdTipoOcorrencia = 7"), "FALSA PRENHEZ");
}

// First an index out of range, which is brought to the nearest limit and saved, then argument
// lists that must leave both the ini and the database as they were.
TEST_F(QuilletProcesso, IndiceLimitadoEArgumentosQueNadaFazem) {
    // The limits are -1 and 9: 15 is saved as 9, and -3 as -1.
    ASSERT_EQ(roda({"10", "15"}), 0) << saida.toStdString();
    EXPECT_EQ(idioma(), "9");
    ASSERT_EQ(roda({"10", "-3"}), 0) << saida.toStdString();
    EXPECT_EQ(idioma(), "-1");

    // Filled after the two runs above, because those may write to the database; only the later
    // runs are compared with it.
    QByteArray antes;
    {
        auto c = abre();
        // Neither 9 nor -1 touches the interval texts.
        EXPECT_EQ(ValorTexto(*c, "SELECT descricao FROM evdConfigIntervalo WHERE tipo = 'TST'"), "Abaixo de 7 dias");
        antes = somaLinhas(*c);
    }
    const QString ini = leArquivo(amb.Arquivo(QStringLiteral("Sistema.ini")));
    // In turn: no language, one argument too many, none at all, a first argument other than 10,
    // and a language that is not a number. The program must still end with code 0 in each case.
    const QStringList casos[] = {{"10"}, {"10", "2", "3"}, {}, {"99", "2"}, {"10", "dois"}};
    for (const QStringList& argumentos : casos) {
        EXPECT_EQ(roda(argumentos), 0) << argumentos.join(' ').toStdString();
        EXPECT_EQ(leArquivo(amb.Arquivo(QStringLiteral("Sistema.ini"))), ini) << argumentos.join(' ').toStdString();
        // Opened after the run and closed at the end of each turn, so the next run finds the file
        // free.
        auto c = abre();
        EXPECT_EQ(somaLinhas(*c), antes) << argumentos.join(' ').toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// The country and its states on a database in use.

class QuilletPaisEstados : public ::testing::Test {
protected:
    TvdConnection& c() { return banco.Conexao(); }
    // Each statement is committed by itself, so the test data is already permanent when the
    // routine under test runs.
    void executa(const QString& sql) {
        c().BeginTrans();
        c().ExecutaComando(sql);
        c().CommitTrans();
    }
    // Begins and commits the transaction around AjustaPaisEstados, so that the queries after it
    // read the committed result.
    void ajusta(const QString& idioma) {
        c().BeginTrans();
        AjustaPaisEstados(c(), idioma);
        c().CommitTrans();
    }
    // Looks up the code by abbreviation within country 1. The answer depends on when it is asked:
    // after the change to Argentina the same abbreviation can belong to another place, so the
    // tests read the codes they need first.
    int cdUF(const char* sigla) {
        return int(ValorInteiro(c(), QStringLiteral("SELECT cdUF FROM evdUF WHERE cdPais = 1 AND Sigla = '%1'").arg(QLatin1String(sigla))));
    }
    // The state of each municipality, read through the entity or farm on it.
    QStringList estadosEmUso() {
        // Gives one line per municipality, made of its name, state code and state name, whether or
        // not an entity or farm uses it. The LEFT JOIN keeps a municipality whose state has
        // disappeared, with the last two parts empty, so a lost state shows up as a different line
        // and not as a shorter list. The sort makes two lists comparable.
        QStringList r;
        QSqlQuery q = c().Executa(QStringLiteral(
            "SELECT M.nmMunicipio, U.cdUF, U.nmUF FROM evdMunicipio M LEFT JOIN evdUF U ON U.cdUF = M.cdUF ORDER BY M.cdMunicipio"));
        while (q.next()) r << q.value(0).toString() + '/' + q.value(1).toString() + '/' + q.value(2).toString();
        q.finish();
        return r;
    }

    TAmbienteTeste amb;
    // Built from the folder, so it must stay declared after it: members are created in this order
    // and destroyed in the reverse one.
    TBancoFazenda banco{amb};
};

// The database's states are numbered by name; a municipality of Santa Catarina stays there.
TEST_F(QuilletPaisEstados, PortuguesGuardaOCodigoDeCadaEstado) {
    // Read before the change, to compare with the code the state has afterwards.
    const int sc = cdUF("SC");
    ASSERT_GT(sc, 0);
    ASSERT_NE(sc, 1) << "o caso precisa de códigos diferentes dos da lista";
    // The municipality refers to the state by code. If the states were numbered again, it would
    // silently move to another one.
    executa(QStringLiteral("INSERT INTO evdMunicipio (cdMunicipio, cdUF, nmMunicipio, CEPPadrao) VALUES (9001, %1, 'Concórdia', '89700')").arg(sc));
    executa("INSERT INTO evdEntidade (cdEntidade, nmEntidade, cdMunicipio) VALUES (9001, 'Cooperativa', 9001)");
    ajusta("0");
    EXPECT_EQ(estados(c()), kBrasil);
    EXPECT_EQ(cdUF("SC"), sc);
    // The name now follows the list while the code is the old one, so the row was updated in
    // place.
    EXPECT_EQ(estadosEmUso(), QStringList{QStringLiteral("Concórdia/%1/Santa Catarina").arg(sc)});
    EXPECT_EQ(ValorTexto(c(), "SELECT nmPais FROM evdPais WHERE cdPais = 1"), "Brasil");
    // The map would hide two rows with the same abbreviation; the count would not.
    EXPECT_EQ(ValorInteiro(c(), "SELECT COUNT(*) FROM evdUF"), 27);
    // A second run finds nothing to change.
    const QStringList antes = estadosEmUso();
    // Runs again on the result of the first run: codes, names and municipalities must all stay the
    // same.
    ajusta("0");
    EXPECT_EQ(estados(c()), kBrasil);
    EXPECT_EQ(cdUF("SC"), sc);
    EXPECT_EQ(estadosEmUso(), antes);
}

// Four municipalities cover the cases. 9001 and 9003 are in Santa Catarina and each is used by an
// entity, 9002 is in Bahia and used by a farm only, and 9004 is in Acre and used by nothing. 9003
// and 9004 share the postal code 88000, so what separates them is their use.
TEST_F(QuilletPaisEstados, ArgentinaMantemOEstadoDeCadaEntidade) {
    // Taken now because these codes identify the rows later on, when SC and BA also stand for
    // Santa Cruz and Buenos Aires.
    const int sc = cdUF("SC"), ba = cdUF("BA"), ac = cdUF("AC");
    executa(QStringLiteral("INSERT INTO evdMunicipio (cdMunicipio, cdUF, nmMunicipio, CEPPadrao) VALUES (9001, %1, 'Concórdia', '89700')").arg(sc));
    executa(QStringLiteral("INSERT INTO evdMunicipio (cdMunicipio, cdUF, nmMunicipio, CEPPadrao) VALUES (9002, %1, 'Salvador', '40000')").arg(ba));
    executa(QStringLiteral("INSERT INTO evdMunicipio (cdMunicipio, cdUF, nmMunicipio, CEPPadrao) VALUES (9003, %1, 'Florianópolis', '88000')").arg(sc));
    executa(QStringLiteral("INSERT INTO evdMunicipio (cdMunicipio, cdUF, nmMunicipio, CEPPadrao) VALUES (9004, %1, 'Capital', '88000')").arg(ac));
    executa("INSERT INTO evdEntidade (cdEntidade, nmEntidade, cdMunicipio) VALUES (9001, 'Cooperativa', 9001)");
    executa("INSERT INTO evdEntidade (cdEntidade, nmEntidade, cdMunicipio) VALUES (9002, 'Fornecedor', 9003)");
    // No entity refers to 9002, so its state can only be kept if farms are looked at as well.
    executa("UPDATE emrEmpresa SET cdMunicipio = 9002 WHERE cdEmpresa = (SELECT MIN(cdEmpresa) FROM emrEmpresa)");
    // The picture before the change, with all four municipalities in it; the later checks start
    // from it.
    const QStringList emUso = estadosEmUso();

    ajusta("6");
    EXPECT_EQ(ValorTexto(c(), "SELECT nmPais FROM evdPais WHERE cdPais = 1"), "Argentina");
    // Every province is there; the municipalities keep their states, names and codes alike;
    // the unused one with the postal code 88000 is gone, the used one stays.
    QMap<QString, QString> argentina;
    // The two Brazilian states kept for their municipalities are left out by code. Their
    // abbreviations repeat two of the provinces, and in the map one would overwrite the other.
    QSqlQuery q = c().Executa(QStringLiteral("SELECT Sigla, nmUF FROM evdUF WHERE cdPais = 1 AND cdUF NOT IN (%1, %2)").arg(sc).arg(ba));
    while (q.next()) argentina.insert(q.value(0).toString(), q.value(1).toString());
    q.finish();
    EXPECT_EQ(argentina, kArgentina);
    QStringList esperado = emUso;
    // Only the unused municipality is taken out of the expected list; the other three must match
    // line by line, codes included.
    esperado.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("Capital/")); });
    EXPECT_EQ(estadosEmUso(), esperado);
    // The 23 provinces plus the two states still in use make 25 rows.
    EXPECT_EQ(ValorInteiro(c(), "SELECT COUNT(*) FROM evdUF WHERE cdPais = 1"), 23 + 2);
    // Counts entities whose municipality is missing or has no state: the LEFT JOIN gives a NULL
    // state code in both cases. Zero means that no link was broken.
    EXPECT_EQ(ValorInteiro(c(), "SELECT COUNT(*) FROM evdEntidade E LEFT JOIN evdMunicipio M ON M.cdMunicipio = E.cdMunicipio "
                                "WHERE E.cdMunicipio IS NOT NULL AND M.cdUF IS NULL"),
              0);
    // A state registered afterwards gets a free code from the generator.
    const qint64 maior = ValorInteiro(c(), "SELECT MAX(cdUF) FROM evdUF");
    // GEN_ID moves the generator on by one and returns the new value. It has to be above the
    // highest code in the table, or the next state registered could take a code already in use.
    EXPECT_GT(ValorInteiro(c(), "SELECT GEN_ID(SEQ_EVDUF, 1) FROM RDB$DATABASE"), maior);

    // Back to Brazil: the two states in use are kept as they are, every other one follows the list.
    ajusta("0");
    // The same expected list as after Argentina: the second change must not move the three
    // municipalities either.
    EXPECT_EQ(estadosEmUso(), esperado);
    EXPECT_EQ(ValorTexto(c(), "SELECT nmPais FROM evdPais WHERE cdPais = 1"), "Brasil");
    QMap<QString, QString> brasil;
    // The two kept codes are left out again, and the rest must still be the complete list of 27.
    // SC and BA therefore also exist under other codes at this point.
    QSqlQuery b = c().Executa(QStringLiteral("SELECT Sigla, nmUF FROM evdUF WHERE cdPais = 1 AND cdUF NOT IN (%1, %2)").arg(sc).arg(ba));
    while (b.next()) brasil.insert(b.value(0).toString(), b.value(1).toString());
    b.finish();
    EXPECT_EQ(brasil, kBrasil);
}

// Runs all the languages on one database without resetting it, so a change made by one of them
// would also fail the turns that follow.
TEST_F(QuilletPaisEstados, OutrosIdiomasNaoMexem) {
    // The country and the states are read before the first call and are the reference for every
    // turn.
    const QStringList antes = {ValorTexto(c(), "SELECT nmPais FROM evdPais WHERE cdPais = 1")};
    const QMap<QString, QString> estadosAntes = estados(c());
    for (const char* idioma : {"2", "-1", "9", "1", "7"}) {
        ajusta(QString::fromLatin1(idioma));
        EXPECT_EQ(ValorTexto(c(), "SELECT nmPais FROM evdPais WHERE cdPais = 1"), antes[0]) << idioma;
        EXPECT_EQ(estados(c()), estadosAntes) << idioma;
    }
}

// ---------------------------------------------------------------------------------------------
// The languages whose interval texts the utility turns Spanish, through the one routine.

TEST(QuilletIntervalos, SoOEspanholDosIdiomasDoisECincoAOito) {
    // Calls the translation routine directly, without starting the program. The two rows give one
    // text of each kind, below a limit and above it.
    TAmbienteTeste amb;
    TBancoFazenda banco(amb);
    TvdConnection& c = banco.Conexao();
    c.BeginTrans();
    c.ExecutaComando(QStringLiteral("INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) "
                                    "VALUES ('TST', 1, 0, 7, 'Abaixo de 7 dias')"));
    c.ExecutaComando(QStringLiteral("INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) "
                                    "VALUES ('TST', 2, 7, 1000, 'Acima de 7 dias')"));
    c.CommitTrans();
    // Reads both texts from the database on each call and joins them with a bar, so one comparison
    // checks the pair.
    auto descricoes = [&] {
        return ValorTexto(c, "SELECT descricao FROM evdConfigIntervalo WHERE tipo = 'TST' AND cdIntervalo = 1") + '|' +
               ValorTexto(c, "SELECT descricao FROM evdConfigIntervalo WHERE tipo = 'TST' AND cdIntervalo = 2");
    };
    // The order of the rows is part of the test, since each run starts from the texts the previous
    // one left. Language 9 comes twice: first on Portuguese texts, then after 5 on Spanish ones,
    // and both times they stay, which shows that it touches neither. Then 0 turns them back and 8
    // makes them Spanish again.
    const struct {
        const char* idioma;
        const char* esperado;
    } casos[] = {
        {"1", "Abaixo de 7 dias|Acima de 7 dias"}, {"3", "Abaixo de 7 dias|Acima de 7 dias"},
        {"4", "Abaixo de 7 dias|Acima de 7 dias"}, {"9", "Abaixo de 7 dias|Acima de 7 dias"},
        {"-1", "Abaixo de 7 dias|Acima de 7 dias"}, {"5", "Menos de 7 días|Más de 7 días"},
        {"9", "Menos de 7 días|Más de 7 días"},     {"0", "Abaixo de 7 dias|Acima de 7 dias"},
        {"8", "Menos de 7 días|Más de 7 días"},
    };
    for (const auto& caso : casos) {
        const QString idioma = QString::fromLatin1(caso.idioma);
        // The same value is used twice, as a number to get the language object and as text for the
        // routine. The test writes no language file, so the interval texts must not need one.
        TQuillet controle(TFabricaIdioma::GetInstance(TipoIdioma(idioma.toInt())), amb.Arquivo(QStringLiteral("Linguagem.txt")));
        TraduzTudo(c, controle, idioma, OpcoesQuillet());
        EXPECT_EQ(descricoes(), QString::fromUtf8(caso.esperado)) << caso.idioma;
    }
}

// ---------------------------------------------------------------------------------------------
// A configured database that does not open.

TEST(QuilletSemBanco, MostraOErroENadaMuda) {
    TAmbienteTeste amb;
    // A good database is opened first and stays open, so that its contents can be compared before
    // and after the call.
    TBancoFazenda banco(amb);
    // Written after the farm database is set up. It names a file in the same folder that the test
    // never creates, so opening it must fail.
    amb.EscreveArquivo(QStringLiteral("BD_CONFIG.ini"), QStringLiteral("[ConexaoMirel]\r\nBD=FIREBIRD\r\nNomeArquivo=sumiu.fdb\r\n"
                                                                      "CaminhoArquivo=%1\r\nHost=\r\nCriaTabTempFora=S\r\n")
                                                            .arg(amb.Pasta()));
    amb.EscreveArquivo(QStringLiteral("Sistema.ini"), QStringLiteral("[Config]\r\nIdioma=0\r\n"));
    amb.EscreveArquivo(QStringLiteral("Linguagem.txt"), QString::fromUtf8(kLinguagem));
    // Taken from the good database before the call; the last check compares it with the state
    // afterwards.
    const QByteArray antes = somaLinhas(banco.Conexao());
    QList<QPair<TvdMsgType, QString>> mensagens;
    // Records the type and text of each message and answers 1, so the test can check what would be
    // shown to the user.
    DefineRespostaMensagens([&](TvdMsgType tipo, const QString& texto) {
        mensagens.append({tipo, texto});
        return 1;
    });

    // The failure is reported by the return value 1, unlike the useless argument lists above,
    // which end with 0. The arguments are valid here, so only the missing database can stop the
    // work.
    EXPECT_EQ(ExecutaQuillet({"10", "2"}), 1);
    // An ASSERT, because the checks below read the first element and must not run on an empty
    // list.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].first, TvdMsgType::vdmtError);
    EXPECT_TRUE(mensagens[0].second.startsWith(QStringLiteral("O sistema não conseguiu conectar-se ao banco de dados.")))
        << mensagens[0].second.toStdString();
    // The message must also name the file that could not be opened.
    EXPECT_TRUE(mensagens[0].second.contains(QStringLiteral("sumiu.fdb"))) << mensagens[0].second.toStdString();
    // Language 2 was asked for, but the ini still says 0: the choice is not saved when the
    // database does not open.
    EXPECT_EQ(amb.LeArquivo(QStringLiteral("Sistema.ini")), QStringLiteral("[Config]\r\nIdioma=0\r\n"));
    EXPECT_EQ(somaLinhas(banco.Conexao()), antes);
}

}  // namespace
