/*
 * Exercises the maintenance record kept in EMRCONFIG (a flag, a time stamp and the names of
 * station and user) and the upkeep jobs on the same Firebird database. Most cases put that row in
 * a known state with DefineSituacao, which takes a flag and the stamp's age in minutes, then call
 * TvdManutencaoFirebirdBanco with the database path and read the result back by SQL or through the
 * class. Two parameterised suites pin the age limits that decide between busy and free. The
 * remaining cases cover the removal of foreign objects and the alignment of sequences with stored
 * keys.
 */
#include "BancoManutencaoTeste.h"

#include "core/util/Plataforma.h"
#include "support/NomeCaso.h"

class ManutencaoBanco : public TBancoManutencaoTeste {};

TEST_F(ManutencaoBanco, SituacaoEFlagIdaEVolta) {
    TvdManutencaoFirebirdBanco b;
    DefineSituacao(QStringLiteral("N"), 600);
    // The stamp starts 600 minutes old, so an age of 30 seconds or less further down can only come
    // from this write.
    b.GravaSituacao(Caminho(), QStringLiteral("S"));
    EXPECT_EQ(b.LeFlag(Caminho()), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMECOMPUTADORMANUTENCAO FROM EMRCONFIG")).toString(), Plataforma::NomeComputador().left(100));
    EXPECT_EQ(Valor(QStringLiteral("SELECT USUARIOCOMPUTADORMANUTENCAO FROM EMRCONFIG")).toString(), Plataforma::UsuarioSistema().left(100));
    // The stamp is the server's time of the write, not the old one.
    EXPECT_LE(Valor(QStringLiteral("SELECT DATEDIFF(SECOND FROM DTBDMANUTENCAO TO CURRENT_TIMESTAMP) FROM EMRCONFIG")).toInt(), 30);
    // Releasing the flag must not blank the station name, which is read again after this call.
    b.GravaFlag(Caminho(), QStringLiteral("N"));
    EXPECT_EQ(b.LeFlag(Caminho()), QStringLiteral("N"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMECOMPUTADORMANUTENCAO FROM EMRCONFIG")).toString(), Plataforma::NomeComputador().left(100));
    // The clocks of the server and of the test machine may differ by 5 seconds either way, so both
    // must run on the same time.
    const QDateTime servidor = b.RetornaHoraServidor(Caminho());
    EXPECT_LE(qAbs(servidor.secsTo(QDateTime::currentDateTime())), 5);
    Executa(QStringLiteral("UPDATE EMRCONFIG SET nuSerie = 'AB-123'"));
    EXPECT_EQ(b.RetornaNumeroSerie(Caminho()), QStringLiteral("AB-123"));
    // A missing table gives an empty serial number instead of an exception.
    EXPECT_EQ(b.RetornaNumeroSerie(Caminho(), QStringLiteral("TABELA_QUE_NAO_HA")), QString());
}

TEST_F(ManutencaoBanco, AtualizaDataSoComFlagLivre) {
    TvdManutencaoFirebirdBanco b;
    // In seconds: minute differences count boundaries, so a slow run could read 61.
    const QString idade = QStringLiteral("SELECT DATEDIFF(SECOND FROM DTBDMANUTENCAO TO CURRENT_TIMESTAMP) FROM EMRCONFIG");
    DefineSituacao(QStringLiteral("S"), 60);
    // With "S" the stamp must stay as it was: 60 minutes are 3600 seconds, and the upper bound of
    // 3630 leaves 30 seconds for the run itself.
    b.AtualizaDataSeLivre(Caminho());
    EXPECT_GE(Valor(idade).toInt(), 3600);
    EXPECT_LE(Valor(idade).toInt(), 3630);
    // A lower-case "n" counts as free here, so the stamp is renewed.
    DefineSituacao(QStringLiteral("n"), 60);
    b.AtualizaDataSeLivre(Caminho());
    EXPECT_LE(Valor(idade).toInt(), 30);
}

struct CasoEmManutencao {
    const char* nome;
    const char* flag;
    int minutos;  // age of the stamp; -1: none
    bool emManutencao;
    // Asking can also write: a stale or unrecognised flag is expected to be "N" afterwards.
    const char* flagDepois;
};

class ManutencaoEmAndamento : public TBancoManutencaoTeste, public ::testing::WithParamInterface<CasoEmManutencao> {};

TEST_P(ManutencaoEmAndamento, PeloCarimboDoServidor) {
    const CasoEmManutencao& c = GetParam();
    DefineSituacao(QString::fromLatin1(c.flag), c.minutos);
    QString usuario, computador;
    // The user and station are filled in even when the answer is false, so the two checks below
    // hold for each row.
    EXPECT_EQ(TvdManutencaoFirebirdBanco().EmManutencao(Caminho(), &usuario, &computador), c.emManutencao);
    EXPECT_EQ(computador, QStringLiteral("ESTACAO2"));
    EXPECT_EQ(usuario, QStringLiteral("maria"));
    EXPECT_EQ(TvdManutencaoFirebirdBanco().LeFlag(Caminho()), QString::fromLatin1(c.flagDepois));
}

// The limit lies at five hours: 299 minutes still count as maintenance, 301 do not and the flag
// falls back to "N". A lower-case "s" is not accepted as a mark, however recent it is.
INSTANTIATE_TEST_SUITE_P(ManutencaoBanco, ManutencaoEmAndamento,
                         ::testing::Values(CasoEmManutencao{"S_4h59", "S", 299, true, "S"},
                                           CasoEmManutencao{"S_5h01", "S", 301, false, "N"},
                                           CasoEmManutencao{"S_sem_carimbo", "S", -1, false, "N"},
                                           CasoEmManutencao{"s_minusculo_recente", "s", 10, false, "N"},
                                           CasoEmManutencao{"N_recente", "N", 10, false, "N"}),
                         [](const auto& info) { return NomeCaso(info.param.nome); });

struct CasoExclusivo {
    const char* nome;
    int minutos;
    bool segundaConexao;
    bool exclusivo;
};

class UsoExclusivoManutencao : public TBancoManutencaoTeste, public ::testing::WithParamInterface<CasoExclusivo> {};

TEST_P(UsoExclusivoManutencao, UmaConexaoECarimboAntigo) {
    const CasoExclusivo& c = GetParam();
    DefineSituacao(QStringLiteral("N"), c.minutos);
    std::unique_ptr<TvdConnection> outra;
    // The extra connection has to stay open while UsoExclusivo runs; in the other cases the
    // pointer stays null.
    if (c.segundaConexao) outra = AbreConexaoManutencao(Caminho());
    EXPECT_EQ(TvdManutencaoFirebirdBanco().UsoExclusivo(Caminho()), c.exclusivo);
    if (outra) outra->Close();
}

// The stamp must be older than a limit between 7 and 9 minutes, or absent. The last row uses a
// 60-minute stamp, which would pass alone, so only the second connection can cause the refusal.
INSTANTIATE_TEST_SUITE_P(ManutencaoBanco, UsoExclusivoManutencao,
                         ::testing::Values(CasoExclusivo{"carimbo_7min", 7, false, false}, CasoExclusivo{"carimbo_9min", 9, false, true},
                                           CasoExclusivo{"sem_carimbo", -1, false, true},
                                           CasoExclusivo{"segunda_conexao", 60, true, false}),
                         [](const auto& info) { return NomeCaso(info.param.nome); });

TEST_F(ManutencaoBanco, UsoExclusivoFalsoQuandoOBancoNaoAbre) {
    EXPECT_FALSE(TvdManutencaoFirebirdBanco().UsoExclusivo(amb.Arquivo(QStringLiteral("nao_existe.fdb"))));
}

TEST_F(ManutencaoBanco, LimpezaApagaSoObjetosEstranhosVazios) {
    // The set covers each outcome: XTESTE is empty and goes with its sequence, XCLIENTE holds a
    // row and stays, the view stays, and AUXT_DATAS_7 stays although it is empty.
    Executa(QStringLiteral("CREATE TABLE XTESTE (ID INTEGER)"));
    Executa(QStringLiteral("CREATE SEQUENCE GEN_XTESTE"));
    Executa(QStringLiteral("CREATE TABLE XCLIENTE (ID INTEGER)"));
    Executa(QStringLiteral("INSERT INTO XCLIENTE (ID) VALUES (1)"));
    Executa(QStringLiteral("CREATE VIEW VXTESTE AS SELECT cdMatriz FROM emrMatriz"));
    Executa(QStringLiteral("CREATE TABLE AUXT_DATAS_7 (ID INTEGER)"));
    QStringList log;
    TvdManutencaoFirebirdBanco().ApagaObjetosEstranhos(Caminho(), [&log](const QString& l) { log << l; });
    auto existeTabela = [this](const char* nome) {
        // RDB$RELATIONS lists views as well as tables, so this also serves VXTESTE. Firebird
        // stores unquoted names in upper case, so callers must pass them that way.
        return Valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(QLatin1String(nome))).toInt() == 1;
    };
    auto existeGerador = [this](const char* nome) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '%1'").arg(QLatin1String(nome))).toInt() == 1;
    };
    EXPECT_FALSE(existeTabela("XTESTE")) << log.join(QLatin1Char(10)).toStdString();
    EXPECT_FALSE(existeGerador("GEN_XTESTE"));
    EXPECT_TRUE(existeTabela("XCLIENTE"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM XCLIENTE")).toInt(), 1);
    EXPECT_TRUE(existeTabela("VXTESTE"));
    EXPECT_TRUE(existeTabela("AUXT_DATAS_7"));
    for (const char* nome : {"EMRMATRIZ", "EFARCOMPOSICAO", "EMRCONFIG", "EVDUSUARIO", "ECUSULMBROOKFINANCEIRO"}) EXPECT_TRUE(existeTabela(nome)) << nome;
    for (const char* nome : {"SEQ_EFARCOMPOSICAO", "SEQ_EMRLOTE"}) EXPECT_TRUE(existeGerador(nome)) << nome;
    // The log has to name the table that was kept because of its row.
    EXPECT_TRUE(log.join('\n').contains(QStringLiteral("XCLIENTE"))) << log.join('\n').toStdString();
}

TEST_F(ManutencaoBanco, GeradoresAlcancamAMaiorChave) {
    Executa(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca) VALUES (777, 'RACA SETE')"));
    Executa(QStringLiteral("ALTER SEQUENCE SEQ_EMRRACA RESTART WITH 5"));
    // This sequence is far ahead on purpose: synchronising may raise a sequence but must not lower
    // it.
    Executa(QStringLiteral("ALTER SEQUENCE SEQ_EMRCAUSA RESTART WITH 90000"));
    TvdManutencaoFirebirdBanco().SincronizaSequencias(Caminho());
    // GEN_ID with a step of 0 reads the current value without advancing it. The sequence set to 5
    // must now stand at 777, the key inserted above.
    EXPECT_EQ(Valor(QStringLiteral("SELECT GEN_ID(SEQ_EMRRACA, 0) FROM RDB$DATABASE")).toInt(), 777);
    EXPECT_EQ(Valor(QStringLiteral("SELECT GEN_ID(SEQ_EMRCAUSA, 0) FROM RDB$DATABASE")).toInt(), 90000);
}

TEST_F(ManutencaoBanco, MarcaSoQuandoNenhumaEstacaoMantem) {
    TvdManutencaoFirebirdBanco b;
    DefineSituacao(QStringLiteral("S"), 30);
    // A mark only 30 minutes old belongs to the other station, so the attempt fails and leaves
    // that station's name in place.
    EXPECT_FALSE(b.MarcaSeLivre(Caminho()));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMECOMPUTADORMANUTENCAO FROM EMRCONFIG")).toString(), QStringLiteral("ESTACAO2"));
    DefineSituacao(QStringLiteral("N"), 30);
    EXPECT_TRUE(b.MarcaSeLivre(Caminho()));
    EXPECT_EQ(b.LeFlag(Caminho()), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMECOMPUTADORMANUTENCAO FROM EMRCONFIG")).toString(), Plataforma::NomeComputador().left(100));
    // The second station's try right after finds the fresh "S".
    EXPECT_FALSE(b.MarcaSeLivre(Caminho()));
    // At 301 minutes the "S" is past the five-hour limit, so another station may take it over.
    DefineSituacao(QStringLiteral("S"), 301);
    EXPECT_TRUE(b.MarcaSeLivre(Caminho()));
}
