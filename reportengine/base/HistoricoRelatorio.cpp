/*
 * Stores printed documents in a table, reads them back and keeps each user's list short.
 * SalvaRelatorio turns the cached pages into a record and hands it to Insere, which first makes
 * room through LimitaHistorico, then writes the row and announces it. Ordinary and permanent
 * documents are counted apart, by the flag 'N' or 'S', for one user and one farm.
 * THistoricoRelatorio adds the user message and the conversion back to a document, while
 * THistoricoRelatorioBanco holds the SQL.
 */
#include "reportengine/base/HistoricoRelatorio.h"

#include "reportengine/base/Broadcast.h"
#include "reportengine/base/ConsultaParametros.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"

#include <QDateTime>
#include <QUuid>

const QString msgLimiteRelatoriosPermanentes =
    QStringLiteral("O limite máximo de documentos salvos é 5. Exclua um documento salvo e tente novamente.");

// Advances the generator on each call. Firebird does not take the step back on a rollback, so gaps
// in the ids are normal. Gives 0 when no row comes back.
int THistoricoRelatorioBanco::ProximoId() {
    QSqlQuery q = m_conexao.Executa(QStringLiteral("SELECT GEN_ID(SEQ_EMRHISTORICORELATORIO, 1) AS ID FROM RDB$DATABASE"));
    return q.next() ? q.value(0).toInt() : 0;
}

bool THistoricoRelatorioBanco::Insere(const THistoricoRelatorioInfo& info) {
    // Room is made before the insert: with five rows of this flag, the one with the lowest id goes
    // and the new one brings the count back to five.
    LimitaHistorico(info.cdUsuario, info.cdEmpresa, info.flPermanente);
    // Decides three places that must agree: the column list, the value list and the bound id. On
    // Access the key column is left out, so the table has to supply it.
    const bool firebird = vdAplicacao.GetvdDBType() != TvdDBType::vddbtypeMSAccess;
    QString sql = QStringLiteral("insert into EMRHISTORICORELATORIO (cdempresa,cdusuario,nmrelatorio,dtregistro,flpermanente, "
                                 "blobRelatorio, UUID, fltpdocumento");
    sql += firebird ? QStringLiteral(" ,cdhistoricorelatorio)") : QStringLiteral(")");
    sql += QStringLiteral(" values(:cdempresa, :cdusuario, :nmrelatorio, :dtregistro, :flpermanente, :blobRelatorio, :UUID, :fltpdocumento ");
    sql += firebird ? QStringLiteral(",:id)") : QStringLiteral(")");
    TParametros p{{"cdempresa", info.cdEmpresa},       {"cdusuario", info.cdUsuario},       {"nmrelatorio", info.nmRelatorio},
                  {"dtregistro", info.dtRegistro},     {"flpermanente", info.flPermanente}, {"blobRelatorio", info.relatorio},
                  {"UUID", info.UUID},                 {"fltpdocumento", info.flTpDocumento}};
    if (firebird) p << qMakePair(QStringLiteral("id"), QVariant(ProximoId()));
    ExecutaComParametros(m_conexao, sql, p);
    // Within a transaction the row could still be rolled back, so the insertion is not announced
    // from here.
    if (!m_conexao.InTransaction()) Broadcast().Envia(kMsgHistoricoInserido);
    return true;
}

// Counts one flag's documents for the user and farm, and deletes at most one, the lowest id. With
// four rows it returns and leaves room for a fifth; with five it deletes. On an empty group MIN is
// null, but the count of 0 returns before it is read.
void THistoricoRelatorioBanco::LimitaHistorico(int usuario, int empresa, const QString& flPermanente) {
    QSqlQuery q = ExecutaComParametros(m_conexao,
                                       QStringLiteral("SELECT MIN(CDHISTORICORELATORIO) As Ultimo, COUNT(*) As QTDE FROM EMRHISTORICORELATORIO "
                                                      "WHERE CDUSUARIO = :CDUSUARIO AND CDEMPRESA = :CDEMPRESA"
                                                      "      AND FLPERMANENTE = :FLPERMANENTE"),
                                       {{"CDUSUARIO", usuario}, {"CDEMPRESA", empresa}, {"FLPERMANENTE", flPermanente}});
    if (!q.next() || q.value(1).toInt() <= 4) return;
    const int ultimo = q.value(0).toInt();
    Exclui(ultimo);
    // The deleted id travels with the message, so listeners can tell which document went.
    Broadcast().EnviaMensagem(kMsgHistoricoExcluido, ultimo, 0);
}

// An id that no longer exists deletes nothing and raises no error. No message is sent here;
// LimitaHistorico sends its own.
void THistoricoRelatorioBanco::Exclui(int id) {
    ExecutaComParametros(m_conexao, QStringLiteral("DELETE FROM EMRHISTORICORELATORIO WHERE CDHISTORICORELATORIO = :ID"), {{"ID", id}});
}

std::optional<TRelatorioGuardado> THistoricoRelatorioBanco::AbreRelatorio(int id) {
    QSqlQuery q = ExecutaComParametros(
        m_conexao, QStringLiteral("SELECT cdHistoricoRelatorio,UUID,blobRelatorio FROM EMRHISTORICORELATORIO WHERE cdHistoricoRelatorio = :ID"),
        {{"ID", id}});
    if (!q.next()) return std::nullopt;
    return TRelatorioGuardado{q.value(0).toInt(), q.value(1).toString(), q.value(2).toByteArray()};
}

QSqlQuery THistoricoRelatorioBanco::SelectHistorico(int usuario, int empresa) {
    return ExecutaComParametros(m_conexao,
                                QStringLiteral("SELECT CDHISTORICORELATORIO,NMRELATORIO, FLPERMANENTE, FLTPDOCUMENTO FROM EMRHISTORICORELATORIO "
                                               "WHERE CDUSUARIO = :CDUSUARIO AND CDEMPRESA = :CDEMPRESA "
                                               "      order by CDHISTORICORELATORIO ASC "),
                                {{"CDUSUARIO", usuario}, {"CDEMPRESA", empresa}});
}

void THistoricoRelatorioBanco::Renomeia(int id, const QString& nome) {
    ExecutaComParametros(m_conexao, QStringLiteral("UPDATE EMRHISTORICORELATORIO SET NMRELATORIO = :NMRELATORIO WHERE CDHISTORICORELATORIO = :ID"),
                         {{"NMRELATORIO", nome}, {"ID", id}});
}

// Going back to 'N' adds the document to the ordinary group, so that group is trimmed first. For
// another flag no limit is applied here; LimitePermanentesAtingido is the check for 'S' and has to
// be asked beforehand.
void THistoricoRelatorioBanco::MarcaPermanente(int id, const QString& flag) {
    if (flag == QLatin1String("N")) {
        QSqlQuery q = ExecutaComParametros(
            m_conexao, QStringLiteral("SELECT CDUSUARIO, CDEMPRESA FROM EMRHISTORICORELATORIO WHERE CDHISTORICORELATORIO = :ID"), {{"ID", id}});
        if (q.next()) {
            const int usuario = q.value(0).toInt(), empresa = q.value(1).toInt();
            // Ends the open select before further statements run on the same connection; the two
            // values were copied out above.
            q.finish();
            LimitaHistorico(usuario, empresa, QStringLiteral("N"));
        }
    }
    ExecutaComParametros(m_conexao, QStringLiteral("UPDATE EMRHISTORICORELATORIO SET FLPERMANENTE = :FLPERMANENTE WHERE CDHISTORICORELATORIO = :ID"),
                         {{"FLPERMANENTE", flag}, {"ID", id}});
}

// True from the fifth document on: 4 gives false, 5 gives true. It only counts and deletes
// nothing.
bool THistoricoRelatorioBanco::LimitePermanentesAtingido(const QString& flag, int usuario, int empresa) {
    QSqlQuery q = ExecutaComParametros(m_conexao,
                                       QStringLiteral("SELECT COUNT(*) As QTDE FROM EMRHISTORICORELATORIO "
                                                      "WHERE FLPERMANENTE = :FLPERMANENTE AND CDUSUARIO = :CDUSUARIO AND CDEMPRESA = :CDEMPRESA "),
                                       {{"FLPERMANENTE", flag}, {"CDUSUARIO", usuario}, {"CDEMPRESA", empresa}});
    return q.next() && q.value(0).toInt() > 4;
}

std::optional<TDocumentoRelatorio> THistoricoRelatorio::AbreRelatorio(int id) {
    THistoricoRelatorioBanco banco(m_conexao);
    const auto r = banco.AbreRelatorio(id);
    if (!r) return std::nullopt;
    return TDocumentoRelatorio::Desserializa(r->relatorio);
}

bool THistoricoRelatorio::LimitePermanentesAtingido(int usuario, int empresa) {
    THistoricoRelatorioBanco banco(m_conexao);
    if (!banco.LimitePermanentesAtingido(QStringLiteral("S"), usuario, empresa)) return false;
    MensagemInformacao(msgLimiteRelatoriosPermanentes);
    return true;
}

// Unknown kinds, 0 included, are stored as "R".
QString THistoricoRelatorio::SiglaTipoDocumento(int tipo) {
    switch (tipo) {
    case 1: return QStringLiteral("F");
    case 2: return QStringLiteral("G");
    default: return QStringLiteral("R");
    }
}

void THistoricoRelatorio::SalvaRelatorio(TvdConnection& conexao, TCacheReport& cache, const QString& nome, int tipo) {
    if (cache.Vazio()) return;
    // Clears the cache on leaving the function, also when Insere throws, so these pages cannot be
    // saved again under the next report's name.
    struct Limpeza {
        TCacheReport& c;
        ~Limpeza() { c.Limpa(); }
    } limpeza{cache};
    THistoricoRelatorioInfo info;
    info.nmRelatorio = nome;
    info.flTpDocumento = SiglaTipoDocumento(tipo);
    info.cdUsuario = vdAplicacao.GetUsuario().toInt();
    info.cdEmpresa = vdAplicacao.GetEmpresa().toInt();
    info.dtRegistro = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // New documents start as ordinary, so saving one can push out the oldest ordinary document but
    // leaves the permanent ones alone.
    info.flPermanente = QStringLiteral("N");
    info.relatorio = cache.Dados();
    info.UUID = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    THistoricoRelatorioBanco(conexao).Insere(info);
}
