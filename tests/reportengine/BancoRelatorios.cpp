/*
 * Prepares the database, the application object and the message answers that the report service
 * tests run on, and takes them down again. SetUp must have run before Conexao or either helper is
 * used, because it creates the database they reach through m_banco. Messages are recorded in
 * m_mensagens and answered by a function instead of a user, so no test waits for a click.
 */
#include "BancoRelatorios.h"

#include "reportengine/base/ConsultaParametros.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"

void TBancoRelatoriosTeste::SetUp() {
    m_banco = std::make_unique<TBancoTeste>(m_ambiente);
    TvdConnection& c = Conexao();
    // No table refers to another, so the order of these statements is free.
    for (const char* ddl : {
             "CREATE TABLE emrSala (cdSala INTEGER NOT NULL PRIMARY KEY, nuSala INTEGER, nmSala VARCHAR(60), "
             "cdEmpresa INTEGER, cdFase INTEGER, nuBaias INTEGER)",
             "CREATE TABLE evdConfigRelGraf (cdConfigRelGraf INTEGER NOT NULL PRIMARY KEY, cdEmpresa INTEGER, "
             "flEsquemaCor CHAR(1), flImprimeRascunho CHAR(1), GraficoLeft INTEGER, GraficoTop INTEGER, GraficoWidth INTEGER, "
             "GraficoHeight INTEGER, CorSerie1 VARCHAR(20), CorSerie2 VARCHAR(20), CorSerie3 VARCHAR(20), CorSerie4 VARCHAR(20), "
             "CorSerie5 VARCHAR(20), CorSerie6 VARCHAR(20), cdPaletaCor INTEGER)",
             "CREATE SEQUENCE SEQ_EVDCONFIGRELGRAF",
             "CREATE TABLE EMRHISTORICORELATORIO (CDHISTORICORELATORIO INTEGER NOT NULL PRIMARY KEY, CDEMPRESA INTEGER, "
             "CDUSUARIO INTEGER, NMRELATORIO VARCHAR(100), DTREGISTRO VARCHAR(19), FLPERMANENTE CHAR(1), "
             "BLOBRELATORIO BLOB SUB_TYPE 0, UUID VARCHAR(38), FLTPDOCUMENTO CHAR(1))",
             "CREATE SEQUENCE SEQ_EMRHISTORICORELATORIO",
             "CREATE TABLE EVDLOGPERFORMANCE (cdlogperformance INTEGER NOT NULL PRIMARY KEY, cdusuario INTEGER, cdempresa INTEGER, "
             "cdrelatorio INTEGER, duracaomilisegundos BIGINT, dtregistro VARCHAR(19), nuusuarioslogados INTEGER, "
             "nmrelatorio VARCHAR(200), nmarquivortm VARCHAR(100), tpbancodados VARCHAR(10), defiltro BLOB SUB_TYPE 1, "
             "flenviadoorbis CHAR(1), nurelease VARCHAR(20))",
             "CREATE SEQUENCE SEQ_EVDLOGPERFORMANCE",
             "CREATE TABLE EVDUSUARIO (cdUsuario INTEGER NOT NULL PRIMARY KEY, flLogado CHAR(1), dtUltimoAcesso TIMESTAMP)",
         })
        c.ExecutaComando(QString::fromUtf8(ddl));
    vdAplicacao.SetADOConnection(&c);
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    vdAplicacao.SetUsuario(QStringLiteral("3"));
    vdAplicacao.SetEmpresa(QStringLiteral("1"));
    vdAplicacao.SetNomeEmpresa(QStringLiteral("Granja Boa Vista"));
    vdAplicacao.SetPastaRelatorios(QString());
    m_mensagens.clear();
    DefineRespostaMensagens([this](TvdMsgType t, const QString& texto) {
        m_mensagens << qMakePair(t, texto);
        // The confirmation answer is read when the question comes up, so a test can change
        // m_respostaConfirmacao between two calls. Other message types get 7.
        return t == TvdMsgType::vdmtConfirm ? m_respostaConfirmacao : 7;
    });
}

void TBancoRelatoriosTeste::TearDown() {
    // The answer function holds a pointer to this fixture, so it is removed before the fixture
    // goes away.
    DefineRespostaMensagens(nullptr);
    // The application object keeps a plain pointer to the connection. It is cleared before m_banco
    // is released, so that it never points to a closed database.
    vdAplicacao.SetADOConnection(nullptr);
    m_banco.reset();
}

// Reads the first column of the first row. The result -1 means that no row came back, which keeps
// it apart from a count of 0.
int TBancoRelatoriosTeste::Conta(const QString& sql) {
    QSqlQuery q = Conexao().Executa(sql);
    return q.next() ? q.value(0).toInt() : -1;
}

// The pens are passed as a QVariant so that a test can also store a room with no number of pens.
// Values are bound by name, so quotes in the room name need no escaping.
void TBancoRelatoriosTeste::InsereSala(int cdSala, int nuSala, const QString& nome, int empresa, int fase, const QVariant& baias) {
    ExecutaComParametros(Conexao(),
                         QStringLiteral("INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa, cdFase, nuBaias) "
                                        "VALUES (:C, :N, :NM, :E, :F, :B)"),
                         {{"C", cdSala}, {"N", nuSala}, {"NM", nome}, {"E", empresa}, {"F", fase}, {"B", baias}});
}
