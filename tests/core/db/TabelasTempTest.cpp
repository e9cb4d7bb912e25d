// Work tables on a real database: names, creation on first use, re-creation, several
// connections at once, and the clean-up of a crashed run's left-overs.
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/db/vdQuery.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "support/AmbienteTeste.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using T = TvdDBType;
using F = TvdTipoCampo;

// The connection table as the schema has it.
void CriaTabelaConexoes(TvdConnection& c, int proximo = 1) {
    c.ExecutaComando(QStringLiteral("CREATE TABLE EVDUSUARIOCONEXAOBD (IDCONEXAOBD INTEGER NOT NULL PRIMARY KEY, "
                                    "CDUSUARIO INTEGER NOT NULL, DTCONEXAOBDSAIDA TIMESTAMP)"));
    c.ExecutaComando(QStringLiteral("CREATE SEQUENCE SEQ_EVDUSUARIOCONEXAOBD"));
    c.ExecutaComando(QStringLiteral("ALTER SEQUENCE SEQ_EVDUSUARIOCONEXAOBD RESTART WITH %1").arg(proximo - 1));
}

qint64 Inteiro(TvdConnection& c, const QString& sql) {
    TvdQuery q(&c);
    q.SQL() << sql;
    q.Open();
    return q.Fields(0).AsInteger();
}

bool ExisteRelacao(TvdConnection& c, const QString& nome) {
    return Inteiro(c, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(nome.toUpper())) == 1;
}

bool ExisteGenerator(TvdConnection& c, const QString& nome) {
    return Inteiro(c, QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '%1'").arg(nome.toUpper())) == 1;
}

// One program run: its connection, registry and session.
struct Execucao {
    Execucao(const TBancoTeste& banco, const QString& nome) : conexao(banco.NovaConexao(nome)), sessao(*conexao, registro) {}
    void Login(const QString& usuario) {
        ASSERT_TRUE(sessao.RegistraSessaoConexao());
        sessao.InsereSessaoConexao();
        DeclaraDatas();
        sessao.ReiniciaTabelasTemp();
        sessao.GravaUsuarioSessaoConexao(usuario);
    }
    void DeclaraDatas() {
        TvdCustomSQL& s = vdCustomSQL;
        sessao.RegistraTabela(QStringLiteral("Datas"), {s.getSQLColuna(QStringLiteral("cdSeq"), F::ftInteger, false, true),
                                                        s.getSQLColuna(QStringLiteral("data"), F::ftDate, false, true),
                                                        s.getSQLColuna(QStringLiteral("nmDia"), F::ftString, false, true, {}, 0, 20)});
        sessao.RegistraIndice(QStringLiteral("Datas"), QStringLiteral("data"), true, QString(),
                              sessao.NomeObjetoTemporario(QStringLiteral("Datas"), QStringLiteral("data"), QString()));
        sessao.RegistraSequence(QStringLiteral("Datas"), QStringLiteral("cdSeq"));
    }
    void Insere(const QString& tabela, const QString& dia) {
        conexao->ExecutaComando(QStringLiteral("INSERT INTO %1 (data, nmDia) VALUES (CURRENT_DATE, '%2')").arg(tabela, dia));
    }
    QStringList Dias(const QString& tabela) {
        QStringList r;
        TvdQuery q(conexao.get());
        q.SQL() << QStringLiteral("SELECT cdSeq, nmDia FROM %1 ORDER BY cdSeq").arg(tabela);
        q.Open();
        for (; !q.Eof(); q.Next()) r << QString::number(q.Fields(0).AsInteger()) + ':' + q.Fields(1).AsString();
        return r;
    }
    std::unique_ptr<TvdConnection> conexao;
    std::vector<TTabelaTempRegistro> registro;
    TvdSessaoTabTemp sessao;
};

class TabelasTemp : public ::testing::Test {
protected:
    void SetUp() override {
        vdAplicacao.SeTvdDBType(T::vddbtypeFirebird);
        vdAplicacao.SetUsuario(QStringLiteral("7"));
    }
    void TearDown() override {
        vdAplicacao.SeTvdDBType(T::vddbtypeFirebird);
        DefineRespostaMensagens({});
    }
    TAmbienteTeste ambiente;
    TBancoTeste banco{ambiente};
};

TEST_F(TabelasTemp, NomesPrivadosDaConexao) {
    CriaTabelaConexoes(banco.Conexao(), 1234);
    std::vector<TTabelaTempRegistro> registro;
    TvdSessaoTabTemp s(banco.Conexao(), registro);
    // before the number is taken, the user code makes the names
    EXPECT_EQ(s.RetornaNomeObjetoSessao(QStringLiteral("AUX"), QStringLiteral("Datas")), QStringLiteral("AUXT_Datas_7"));
    ASSERT_TRUE(s.RegistraSessaoConexao());
    EXPECT_EQ(s.NumeroConexao(), 1234);
    EXPECT_EQ(s.RetornaNomeObjetoSessao(QStringLiteral("AUX"), QStringLiteral("ChecagensGranja")), QStringLiteral("AUXT_ChecagensGranja_1234"));
    EXPECT_EQ(s.RetornaNomeSequencia(QStringLiteral("ChecagensGranja")), QStringLiteral("SEQT_ChecagensGranja_1234"));
    const QString longo = s.RetornaNomeObjetoSessao(QStringLiteral("AUX"), QStringLiteral("DesempenhoReprodutivoMatrizes"));
    EXPECT_EQ(longo, QStringLiteral("AUXT_oReprodutivoMatrizes_1234"));
    EXPECT_EQ(longo.size(), 30);
    EXPECT_EQ(s.NomeTrigger(longo), QStringLiteral("TRG__oReprodutivoMatrizes_1234"));
    EXPECT_EQ(s.NomeObjetoTemporario(QStringLiteral("PesoMedNascLote"), QStringLiteral("cdLote"), QString()),
              QStringLiteral("o_PesoMedNascLotecdLote1234"));
    const QString indice = s.NomeObjetoTemporario(QStringLiteral("DesempenhoReprodutivoMatrizes"), QStringLiteral("cdMatriz, dtCobertura"), QString());
    EXPECT_LE(indice.size(), 31);
    EXPECT_THROW(s.NomeObjetoTemporario(QStringLiteral("DesempenhoReprodutivoMatrizes"), QStringLiteral("cdMatriz"), QStringLiteral("XYZ")),
                 EvdErro);

    vdAplicacao.SeTvdDBType(T::vddbtypeMSAccess);
    EXPECT_EQ(s.RetornaNomeObjetoSessao(QStringLiteral("AUX"), QStringLiteral("Datas")), QStringLiteral("AUXT_Datas_7"));
    vdAplicacao.SetUsuario(QStringLiteral("-3"));
    EXPECT_EQ(s.RetornaNomeObjetoSessao(QStringLiteral("AUX"), QStringLiteral("Datas")), QStringLiteral("AUXT_Datas__3"));
    vdAplicacao.SetUsuario(QStringLiteral("7"));
    s.CriaTabTempFora = true;
    EXPECT_EQ(s.QualificaTabelaBancoAuxiliar(QStringLiteral("AUXT_Datas_7")), QStringLiteral("[bdAuxiliar.mdb].AUXT_Datas_7"));
    s.BancoDemonstracao = true;
    EXPECT_EQ(s.QualificaTabelaBancoAuxiliar(QStringLiteral("AUXT_Datas_7")), QStringLiteral("AUXT_Datas_7"));
}

TEST_F(TabelasTemp, DeclaracaoDeColunasPorBanco) {
    const TvdCustomSQL& s = vdCustomSQL;
    struct Caso {
        T tipo;
        F campo;
        bool chave, nulo;
        int escala, tamanho;
        const char* esperado;
    };
    const Caso casos[] = {
        {T::vddbtypeFirebird, F::ftString, false, true, 0, 200, "NMCAMPOSELECAO VARCHAR(200) CHARACTER SET WIN1252 COLLATE PXW_INTL850"},
        {T::vddbtypeFirebird, F::ftString, false, true, 0, 1, "NMCAMPOSELECAO VARCHAR(1)"},
        {T::vddbtypeFirebird, F::ftMemo, false, true, 0, 50, "NMCAMPOSELECAO VARCHAR(50) CHARACTER SET WIN1252"},
        {T::vddbtypeMSAccess, F::ftString, false, true, 0, 200, "NMCAMPOSELECAO TEXT(200)"},
        {T::vddbtypeFirebird, F::ftInteger, true, false, 0, 0, "NMCAMPOSELECAO INTEGER NOT NULL  PRIMARY KEY "},
        {T::vddbtypeFirebird, F::ftCurrency, false, true, 5, 18, "NMCAMPOSELECAO NUMERIC(18,5)"},
        {T::vddbtypeMSAccess, F::ftCurrency, false, true, 5, 18, "NMCAMPOSELECAO DOUBLE"},
        {T::vddbtypeFirebird, F::ftDateTime, false, true, 0, 0, "NMCAMPOSELECAO TIMESTAMP"},
        {T::vddbtypeFirebird, F::ftBoolean, false, true, 0, 0, "NMCAMPOSELECAO BOOLEAN"},
        {T::vddbtypeMSAccess, F::ftCounter, false, true, 0, 0, "NMCAMPOSELECAO COUNTER"},
        {T::vddbtypeFirebird, F::ftBytes, false, true, 0, 0, "NMCAMPOSELECAO SMALLINT"},
    };
    for (const Caso& c : casos) {
        vdAplicacao.SeTvdDBType(c.tipo);
        EXPECT_EQ(s.getSQLColuna(QStringLiteral("nmCampoSelecao"), c.campo, c.chave, c.nulo, {}, c.escala, c.tamanho), QLatin1String(c.esperado));
    }
    vdAplicacao.SeTvdDBType(T::vddbtypeFirebird);
    EXPECT_EQ(s.getSQLColuna(QStringLiteral("flAtivo"), F::ftString, false, false, QStringLiteral("'S'"), 0, 1),
              QStringLiteral("FLATIVO VARCHAR(1) DEFAULT 'S' NOT NULL "));
    QString mostrada;
    DefineRespostaMensagens([&](TvdMsgType, const QString& t) {
        mostrada = t;
        return 0;
    });
    EXPECT_THROW(s.getSQLColuna(QStringLiteral("cdX"), F::ftCounter, false, true), EAbortSilencioso);
    EXPECT_EQ(mostrada, QStringLiteral("Tipo de campo não encontrado no \"TvdCustomSQL.getSQLColuna\" para a coluna \"cdX\""));
}

TEST_F(TabelasTemp, RegistroDeclaraUmaVezEApanhaNomesQueColidem) {
    CriaTabelaConexoes(banco.Conexao(), 12);
    std::vector<TTabelaTempRegistro> registro;
    TvdSessaoTabTemp s(banco.Conexao(), registro);
    ASSERT_TRUE(s.RegistraSessaoConexao());
    s.RegistraTabela(QStringLiteral("Datas"), {QStringLiteral("A INTEGER")});
    s.RegistraTabela(QStringLiteral("Datas"), {QStringLiteral("B INTEGER")});
    ASSERT_EQ(registro.size(), 1u);
    EXPECT_EQ(registro[0].nmcolunas, QStringLiteral("A INTEGER"));
    EXPECT_EQ(registro[0].codigo, 1);
    s.RegistraIndice(QStringLiteral("Datas"), QStringLiteral("A"), true, {}, QStringLiteral("a_DatasA12"));
    s.RegistraIndice(QStringLiteral("Datas"), QStringLiteral("A"), true, {}, QStringLiteral("a_DatasA12"));
    s.RegistraIndice(QStringLiteral("Datas"), QStringLiteral("A"), false, QStringLiteral("u"), QStringLiteral("a_DatasA1"));
    EXPECT_EQ(registro[0].nmindices, QStringLiteral("a_DatasA12,a_DatasA1"));
    EXPECT_EQ(registro[0].sqlindices, QStringLiteral("CREATE  INDEX a_DatasA12 ON AUXT_Datas_12 (A); "
                                                     "CREATE DESCENDING UNIQUE INDEX a_DatasA1 ON AUXT_Datas_12 (A); "));
    // two long names that end alike would share one table
    s.RegistraTabela(QStringLiteral("xxDesempenhoReprodutivoMatrizes"), {QStringLiteral("A INTEGER")});
    try {
        s.RegistraTabela(QStringLiteral("yyDesempenhoReprodutivoMatrizes"), {QStringLiteral("B INTEGER")});
        FAIL() << "colisão não apanhada";
    } catch (const EvdErro& e) {
        EXPECT_TRUE(e.Mensagem().contains(s.RetornaNomeObjetoSessao(QStringLiteral("AUX"), QStringLiteral("Datas")).left(0) +
                                          QStringLiteral("AUXT_")));
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("yyDesempenhoReprodutivoMatrizes")));
    }
    // an index name already owned by another table
    s.RegistraTabela(QStringLiteral("Outra"), {QStringLiteral("A INTEGER")});
    EXPECT_THROW(s.RegistraIndice(QStringLiteral("Outra"), QStringLiteral("A"), true, {}, QStringLiteral("a_DatasA12")), EvdErro);
}

TEST_F(TabelasTemp, CriadaNoPrimeiroUsoComIndiceSequenciaETrigger) {
    CriaTabelaConexoes(banco.Conexao());
    Execucao e(banco, QStringLiteral("execucao-1"));
    e.Login(QStringLiteral("7"));
    const int n = e.sessao.NumeroConexao();
    const QString tabela = e.sessao.RetornaTabelaTemp(QStringLiteral("Datas"));
    EXPECT_EQ(tabela, QStringLiteral("AUXT_Datas_%1").arg(n));
    EXPECT_TRUE(ExisteRelacao(*e.conexao, tabela));
    EXPECT_TRUE(ExisteGenerator(*e.conexao, QStringLiteral("SEQT_Datas_%1").arg(n)));
    TvdQuery q(e.conexao.get());
    EXPECT_TRUE(vdCustomSQL.ExisteIndice(q, e.sessao.NomeObjetoTemporario(QStringLiteral("Datas"), QStringLiteral("data"), QString())));
    e.Insere(tabela, QStringLiteral("seg"));
    e.Insere(tabela, QStringLiteral("ter"));
    EXPECT_EQ(e.Dias(tabela), (QStringList{QStringLiteral("1:seg"), QStringLiteral("2:ter")}));

    // a created table costs no statement
    QSignalSpy comandos(e.conexao.get(), &TvdConnection::WillExecute);
    EXPECT_EQ(e.sessao.RetornaTabelaTemp(QStringLiteral("Datas")), tabela);
    EXPECT_EQ(comandos.count(), 0);

    // re-created: empty, numbering from 1 again
    e.sessao.RecriaTabelaTemp(QStringLiteral("Datas"));
    EXPECT_TRUE(e.Dias(tabela).isEmpty());
    e.Insere(tabela, QStringLiteral("qua"));
    EXPECT_EQ(e.Dias(tabela), QStringList{QStringLiteral("1:qua")});

    // a new login re-creates every table at its next use
    e.sessao.ReiniciaTabelasTemp();
    EXPECT_FALSE(e.registro[0].flcriada);
    e.sessao.RetornaTabelaTemp(QStringLiteral("Datas"));
    EXPECT_TRUE(e.Dias(tabela).isEmpty());
    EXPECT_TRUE(e.registro[0].flcriada);

    // never declared: the name, and nothing created
    EXPECT_EQ(e.sessao.RetornaTabelaTemp(QStringLiteral("Nunca")), QStringLiteral("AUXT_Nunca_%1").arg(n));
    EXPECT_FALSE(ExisteRelacao(*e.conexao, QStringLiteral("AUXT_Nunca_%1").arg(n)));
}

TEST_F(TabelasTemp, IndiceQueJaExisteNaoECriadoDeNovoOsOutrosSim) {
    CriaTabelaConexoes(banco.Conexao());
    Execucao e(banco, QStringLiteral("execucao-1"));
    e.Login(QStringLiteral("7"));
    const QString segundo = e.sessao.NomeObjetoTemporario(QStringLiteral("Datas"), QStringLiteral("nmDia"), QString());
    e.sessao.RegistraIndice(QStringLiteral("Datas"), QStringLiteral("nmDia"), true, QString(), segundo);
    const QString tabela = e.sessao.RetornaNomeObjetoSessao(QStringLiteral("AUX"), QStringLiteral("Datas"));
    // the first index name is already in the database
    const QString primeiro = e.sessao.NomeObjetoTemporario(QStringLiteral("Datas"), QStringLiteral("data"), QString());
    e.conexao->ExecutaComando(QStringLiteral("CREATE TABLE EVDOUTRA (DATA DATE)"));
    e.conexao->ExecutaComando(QStringLiteral("CREATE INDEX %1 ON EVDOUTRA (DATA)").arg(primeiro));
    EXPECT_NO_THROW(e.sessao.RetornaTabelaTemp(QStringLiteral("Datas")));
    EXPECT_EQ(Inteiro(*e.conexao, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = '%1'").arg(tabela.toUpper())), 1);
    EXPECT_EQ(Inteiro(*e.conexao, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'").arg(segundo.toUpper())), 1);
}

TEST_F(TabelasTemp, DentroDeUmaTransacaoSoEsvaziaNuncaCria) {
    CriaTabelaConexoes(banco.Conexao());
    Execucao e(banco, QStringLiteral("execucao-1"));
    e.Login(QStringLiteral("7"));
    e.conexao->ExecutaComando(QStringLiteral("CREATE TABLE EVDNOTA (CD INTEGER)"));
    const QString tabela = e.sessao.RetornaNomeObjetoSessao(QStringLiteral("AUX"), QStringLiteral("Datas"));

    // first use inside a saving transaction: created and committed on the side, this use refused
    e.conexao->BeginTrans();
    e.conexao->ExecutaComando(QStringLiteral("INSERT INTO EVDNOTA VALUES (1)"));
    EXPECT_THROW(e.sessao.RetornaTabelaTemp(QStringLiteral("Datas")), EvdErro);
    e.conexao->RollbackTrans();
    EXPECT_TRUE(ExisteRelacao(*e.conexao, tabela));
    EXPECT_EQ(Inteiro(*e.conexao, QStringLiteral("SELECT COUNT(*) FROM EVDNOTA")), 0);
    e.Insere(e.sessao.RetornaTabelaTemp(QStringLiteral("Datas")), QStringLiteral("seg"));
    e.Insere(tabela, QStringLiteral("ter"));

    // an existing table is emptied inside the transaction, numbering from 1 again
    e.conexao->BeginTrans();
    e.sessao.RecriaTabelaTemp(QStringLiteral("Datas"));
    EXPECT_TRUE(e.Dias(tabela).isEmpty());
    e.Insere(tabela, QStringLiteral("qua"));
    EXPECT_EQ(e.Dias(tabela), QStringList{QStringLiteral("1:qua")});
    e.conexao->CommitTrans();
    EXPECT_EQ(e.Dias(tabela), QStringList{QStringLiteral("1:qua")});
}

// A table still in use cannot be re-created: it is emptied and used. A creation the
// database refuses with no table behind it reaches the caller as the database's own refusal.
TEST_F(TabelasTemp, RecriacaoRecusadaEsvaziaATabelaQueExisteOuDaOErroReal) {
    CriaTabelaConexoes(banco.Conexao());
    Execucao e(banco, QStringLiteral("execucao-1"));
    e.Login(QStringLiteral("7"));
    const QString tabela = e.sessao.RetornaTabelaTemp(QStringLiteral("Datas"));
    e.Insere(tabela, QStringLiteral("seg"));
    {
        // a read of the same connection not yet at its end keeps the table in use
        e.Insere(tabela, QStringLiteral("ter"));
        QSqlQuery leitura(e.conexao->Database());
        leitura.setForwardOnly(true);
        ASSERT_TRUE(leitura.exec(QStringLiteral("SELECT nmDia FROM %1 ORDER BY cdSeq").arg(tabela)));
        ASSERT_TRUE(leitura.next());
        EXPECT_EQ(leitura.value(0).toString(), QStringLiteral("seg"));
        QSignalSpy comandos(e.conexao.get(), &TvdConnection::WillExecute);
        EXPECT_NO_THROW(e.sessao.RecriaTabelaTemp(QStringLiteral("Datas")));
        QStringList executados;
        for (const QList<QVariant>& c : comandos) executados << c.value(0).toString();
        EXPECT_TRUE(executados.contains(QStringLiteral("DELETE FROM ") + tabela)) << executados.join(" | ").toStdString();
    }
    // emptied, its trigger kept and its numbering from 1 again
    EXPECT_TRUE(e.Dias(tabela).isEmpty());
    e.Insere(tabela, QStringLiteral("qua"));
    EXPECT_EQ(e.Dias(tabela), QStringList{QStringLiteral("1:qua")});

    e.sessao.RegistraTabela(QStringLiteral("Invalida"), {QStringLiteral("cdSeq TIPOQUENAOEXISTE")});
    const QString invalida = e.sessao.RetornaNomeObjetoSessao(QStringLiteral("AUX"), QStringLiteral("Invalida"));
    try {
        e.sessao.RetornaTabelaTemp(QStringLiteral("Invalida"));
        ADD_FAILURE() << "a creation the database refuses must throw";
    } catch (const EvdErro& erro) {
        EXPECT_TRUE(erro.Mensagem().contains(QStringLiteral("TIPOQUENAOEXISTE"), Qt::CaseInsensitive)) << erro.Mensagem().toStdString();
        EXPECT_FALSE(erro.Mensagem().contains(QStringLiteral("Table unknown"), Qt::CaseInsensitive)) << erro.Mensagem().toStdString();
    }
    EXPECT_FALSE(ExisteRelacao(*e.conexao, invalida));
}

TEST_F(TabelasTemp, RegistraSessaoCriaTabelaESequenciaQueFaltam) {
    std::vector<TTabelaTempRegistro> registro;
    TvdSessaoTabTemp s(banco.Conexao(), registro);
    ASSERT_TRUE(s.RegistraSessaoConexao());
    EXPECT_EQ(s.NumeroConexao(), 1);
    s.InsereSessaoConexao();
    s.GravaUsuarioSessaoConexao(QStringLiteral("7"));
    EXPECT_FALSE(s.FinalizaSessaoConexao());
    EXPECT_EQ(Inteiro(banco.Conexao(), QStringLiteral("SELECT CDUSUARIO FROM EVDUSUARIOCONEXAOBD WHERE IDCONEXAOBD = 1")), 7);
    EXPECT_EQ(Inteiro(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM EVDUSUARIOCONEXAOBD WHERE DTCONEXAOBDSAIDA IS NOT NULL")), 1);
    // the number is kept for the run
    ASSERT_TRUE(s.RegistraSessaoConexao());
    EXPECT_EQ(s.NumeroConexao(), 1);
    std::vector<TTabelaTempRegistro> r2;
    TvdSessaoTabTemp outra(banco.Conexao(), r2);
    ASSERT_TRUE(outra.RegistraSessaoConexao());
    EXPECT_EQ(outra.NumeroConexao(), 2);

    vdAplicacao.SeTvdDBType(T::vddbtypeMSAccess);
    std::vector<TTabelaTempRegistro> r3;
    TvdSessaoTabTemp access(banco.Conexao(), r3);
    EXPECT_FALSE(access.RegistraSessaoConexao());
    EXPECT_EQ(access.NumeroConexao(), -1);
}

class TabelasTempConcorrentes : public TabelasTemp, public ::testing::WithParamInterface<bool> {};

TEST_P(TabelasTempConcorrentes, DuasConexoesNaoVeemAsLinhasUmaDaOutra) {
    CriaTabelaConexoes(banco.Conexao());
    Execucao a(banco, QStringLiteral("usuario-a"));
    Execucao b(banco, QStringLiteral("usuario-b"));
    a.sessao.CriaTabTempFora = b.sessao.CriaTabTempFora = GetParam();
    a.Login(QStringLiteral("7"));
    b.Login(QStringLiteral("7"));
    ASSERT_NE(a.sessao.NumeroConexao(), b.sessao.NumeroConexao());
    const QString ta = a.sessao.RetornaTabelaTemp(QStringLiteral("Datas"));
    const QString tb = b.sessao.RetornaTabelaTemp(QStringLiteral("Datas"));
    a.Insere(ta, QStringLiteral("a1"));
    b.Insere(tb, QStringLiteral("b1"));
    a.Insere(ta, QStringLiteral("a2"));
    EXPECT_EQ(a.Dias(ta), (QStringList{QStringLiteral("1:a1"), QStringLiteral("2:a2")}));
    EXPECT_EQ(b.Dias(tb), QStringList{QStringLiteral("1:b1")});
    b.sessao.RecriaTabelaTemp(QStringLiteral("Datas"));
    EXPECT_EQ(a.Dias(ta).size(), 2);
    EXPECT_TRUE(b.Dias(tb).isEmpty());
    if (GetParam()) {
        EXPECT_EQ(Inteiro(*a.conexao, QStringLiteral("SELECT RDB$RELATION_TYPE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                                          .arg(ta.toUpper())),
                  4);  // global temporary, rows kept across commits
        // rows of a global temporary table are the connection's own even under one name
        EXPECT_EQ(Inteiro(*b.conexao, QStringLiteral("SELECT COUNT(*) FROM %1").arg(ta)), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(TabelaComumEGlobal, TabelasTempConcorrentes, ::testing::Values(false, true));

TEST_F(TabelasTemp, TerceiraConexaoApagaSoAsSobrasDaExecucaoQueCaiu) {
    CriaTabelaConexoes(banco.Conexao());
    auto caiu = std::make_unique<Execucao>(banco, QStringLiteral("caiu"));
    Execucao viva(banco, QStringLiteral("viva"));
    Execucao outroUsuario(banco, QStringLiteral("outro-usuario"));
    caiu->Login(QStringLiteral("7"));
    viva.Login(QStringLiteral("7"));
    outroUsuario.Login(QStringLiteral("8"));
    const int nCaiu = caiu->sessao.NumeroConexao();
    const QString tCaiu = caiu->sessao.RetornaTabelaTemp(QStringLiteral("Datas"));
    const QString tViva = viva.sessao.RetornaTabelaTemp(QStringLiteral("Datas"));
    const QString tOutro = outroUsuario.sessao.RetornaTabelaTemp(QStringLiteral("Datas"));
    caiu->Insere(tCaiu, QStringLiteral("x"));
    // permanent objects whose names end like the crashed run's work objects
    banco.Conexao().ExecutaComando(QStringLiteral("CREATE TABLE EMRRESERVA_%1 (CD INTEGER)").arg(nCaiu));
    banco.Conexao().ExecutaComando(QStringLiteral("CREATE SEQUENCE SEQ_EMRRESERVA_%1").arg(nCaiu));
    banco.Conexao().ExecutaComando(QStringLiteral("CREATE SEQUENCE SEQT_Extra_%1P").arg(nCaiu));
    caiu->conexao->Close();  // the run dies without finishing its row
    caiu.reset();

    Execucao terceira(banco, QStringLiteral("terceira"));
    terceira.Login(QStringLiteral("7"));
    EXPECT_EQ(terceira.sessao.ApagaObjetosTemporarios(QStringLiteral("7")), 3);
    EXPECT_FALSE(ExisteRelacao(*terceira.conexao, tCaiu));
    EXPECT_FALSE(ExisteGenerator(*terceira.conexao, QStringLiteral("SEQT_Datas_%1").arg(nCaiu)));
    EXPECT_FALSE(ExisteGenerator(*terceira.conexao, QStringLiteral("SEQT_Extra_%1P").arg(nCaiu)));
    // nothing else: the live run of the same user, another user, permanent objects
    EXPECT_TRUE(ExisteRelacao(*terceira.conexao, tViva));
    EXPECT_TRUE(ExisteRelacao(*terceira.conexao, tOutro));
    EXPECT_TRUE(ExisteRelacao(*terceira.conexao, QStringLiteral("EMRRESERVA_%1").arg(nCaiu)));
    EXPECT_TRUE(ExisteGenerator(*terceira.conexao, QStringLiteral("SEQ_EMRRESERVA_%1").arg(nCaiu)));
    EXPECT_TRUE(ExisteRelacao(*terceira.conexao, QStringLiteral("EVDUSUARIOCONEXAOBD")));
    viva.Insere(tViva, QStringLiteral("ainda"));
    EXPECT_EQ(viva.Dias(tViva), QStringList{QStringLiteral("1:ainda")});
    // once the live run ends normally, its objects go too
    viva.sessao.FinalizaSessaoConexao();
    viva.conexao->Close();
    EXPECT_EQ(terceira.sessao.ApagaObjetosTemporarios(QStringLiteral("7")), 2);
    EXPECT_FALSE(ExisteRelacao(*terceira.conexao, tViva));
}

TEST(TabelasTempAccess, SobrasDoUsuarioPeloNome) {
    EXPECT_TRUE(EhTabelaTemporariaAccessDoUsuario(QStringLiteral("AUXT_Datas_1"), QStringLiteral("1")));
    EXPECT_FALSE(EhTabelaTemporariaAccessDoUsuario(QStringLiteral("AUXT_Datas_11"), QStringLiteral("1")));
    EXPECT_TRUE(EhTabelaTemporariaAccessDoUsuario(QStringLiteral("xEstoque_1"), QStringLiteral("1")));
    EXPECT_FALSE(EhTabelaTemporariaAccessDoUsuario(QStringLiteral("evdUsuario_1"), QStringLiteral("1")));
    EXPECT_FALSE(EhTabelaTemporariaAccessDoUsuario(QStringLiteral("AUXT_Datas_2"), QStringLiteral("1")));
}

// The builder's declarations go to the data module's registry.
TEST_F(TabelasTemp, ConstrutorDeclaraNoModuloDeDados) {
    CriaTabelaConexoes(banco.Conexao(), 40);
    TvdDataModule dm;
    dm.ADOConnection().SetConnectionString(banco.Conexao().ConnectionString());
    dm.ADOConnection().SetCredenciais(QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    dm.ADOConnection().Open();
    vdAplicacao.SetEmpresa(QStringLiteral("3"));
    ASSERT_TRUE(RegistraSessaoConexao());
    const QStringList colunas{vdCustomSQL.getSQLColuna(QStringLiteral("cdMatriz"), F::ftInteger, false, true)};
    vdCustomSQL.RegistraTabelaTemporaria(QStringLiteral("PesoMedNascLote"), colunas);
    vdCustomSQL.RegistraIndiceTemporario(QStringLiteral("PesoMedNascLote"), QStringLiteral("cdMatriz"));
    ASSERT_EQ(dm.cdsListaTabelasTemp().size(), 1u);
    EXPECT_EQ(dm.cdsListaTabelasTemp()[0].nmindices, QStringLiteral("o_PesoMedNascLotecdMatriz40"));
    EXPECT_EQ(RetornaTabelaTemp(QStringLiteral("PesoMedNascLote")), QStringLiteral("AUXT_PesoMedNascLote_40"));
    TvdQuery q(&dm.ADOConnection());
    vdCustomSQL.AtivaIndice(q, QStringLiteral("PesoMedNascLote"), false, QStringLiteral("cdMatriz"));
    EXPECT_EQ(Inteiro(dm.ADOConnection(), QStringLiteral("SELECT RDB$INDEX_INACTIVE FROM RDB$INDICES WHERE RDB$INDEX_NAME = "
                                                         "'O_PESOMEDNASCLOTECDMATRIZ40'")),
              1);
    vdCustomSQL.AtivaIndice(q, QStringLiteral("PesoMedNascLote"), true, QStringLiteral("cdMatriz"));
    EXPECT_EQ(Inteiro(dm.ADOConnection(), QStringLiteral("SELECT RDB$INDEX_INACTIVE FROM RDB$INDICES WHERE RDB$INDEX_NAME = "
                                                         "'O_PESOMEDNASCLOTECDMATRIZ40'")),
              0);

    // the selection group: declared, re-created empty and filled with the missing keys
    dm.ADOConnection().ExecutaComando(QStringLiteral("CREATE TABLE EMRFASE (CDFASE INTEGER, NMFASE VARCHAR(30))"));
    dm.ADOConnection().ExecutaComando(QStringLiteral("INSERT INTO EMRFASE VALUES (1, 'Gestação')"));
    dm.ADOConnection().ExecutaComando(QStringLiteral("INSERT INTO EMRFASE VALUES (2, 'Maternidade')"));
    vdCustomSQL.AtualizaGrupoSelecao(q, QStringLiteral("evdGrupoSelecao"), QStringLiteral("nmFase"), QStringLiteral("cdFase"),
                                     QStringLiteral("emrFase"), QStringLiteral("nmCampoSelecao"), QStringLiteral("cdSelecao"));
    const QString grupo = RetornaTabelaTemp(QStringLiteral("evdGrupoSelecao"));
    EXPECT_EQ(grupo, QStringLiteral("AUXT_evdGrupoSelecao_40"));
    EXPECT_EQ(Inteiro(dm.ADOConnection(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDEMPRESA = 3 AND ORDEM = 9999999").arg(grupo)), 2);
}

}  // namespace
