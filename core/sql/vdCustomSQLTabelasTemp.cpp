// Work-table declarations and the schema objects the builders test or switch.
#include "core/app/vdAplicacao.h"
#include "core/sql/vdCustomSQL.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"

using T = TvdDBType;

// Returns one column definition for a CREATE TABLE. tamanho is the length of a text, or the
// precision of ftCurrency on Firebird: "valor" with tamanho 15, escala 2 and no nulls gives "VALOR
// NUMERIC(15,2) NOT NULL ". padrao is inserted as raw SQL, so a text default must arrive with its
// quotes.
QString TvdCustomSQL::getSQLColuna(const QString& coluna, TvdTipoCampo tipo, bool chavePrimaria, bool aceitaNulo,
                                   const QString& padrao, int escala, int tamanho) const {
    ExigeIdentificadorSQL(coluna);
    const QString n = QString::number(tamanho);
    QString texto;
    bool aceito = true;
    const T banco = TipoBanco();
    if (banco == T::vddbtypeMSAccess) {
        switch (tipo) {
        case TvdTipoCampo::ftString:
        case TvdTipoCampo::ftWideString: texto = QStringLiteral("TEXT(") + n + QLatin1Char(')'); break;
        case TvdTipoCampo::ftSmallint:
        case TvdTipoCampo::ftInteger:
        case TvdTipoCampo::ftLargeint: texto = QStringLiteral("INTEGER"); break;
        case TvdTipoCampo::ftWord:
        case TvdTipoCampo::ftFloat: texto = QStringLiteral("FLOAT"); break;
        case TvdTipoCampo::ftBoolean: texto = QStringLiteral("LOGICAL"); break;
        case TvdTipoCampo::ftCurrency: texto = QStringLiteral("DOUBLE"); break;
        case TvdTipoCampo::ftDate: texto = QStringLiteral("DATE"); break;
        case TvdTipoCampo::ftTime: texto = QStringLiteral("TIME"); break;
        case TvdTipoCampo::ftDateTime: texto = QStringLiteral("DATETIME"); break;
        case TvdTipoCampo::ftBytes: texto = QStringLiteral("BYTE"); break;
        case TvdTipoCampo::ftAutoInc: texto = QStringLiteral("AUTOINCREMENT"); break;
        case TvdTipoCampo::ftMemo: texto = QStringLiteral("MEMO"); break;
        case TvdTipoCampo::ftCounter: texto = QStringLiteral("COUNTER"); break;
        default: aceito = false;
        }
    } else if (banco == T::vddbtypeFirebird) {
        // A text of length 1 names no character set and takes the database default; length 40
        // gives VARCHAR(40) CHARACTER SET WIN1252. ftMemo uses this type too, so its tamanho
        // matters here, while Access ignores it.
        const QString varchar = QStringLiteral("VARCHAR(") + n + QLatin1Char(')') +
                                (tamanho > 1 ? QStringLiteral(" CHARACTER SET WIN1252") : QString());
        switch (tipo) {
        case TvdTipoCampo::ftString:
        case TvdTipoCampo::ftMemo:
        case TvdTipoCampo::ftWideString: texto = varchar; break;
        case TvdTipoCampo::ftSmallint:
        case TvdTipoCampo::ftInteger:
        // A Firebird INTEGER does not number itself, so whoever inserts into an ftAutoInc column
        // has to supply the value.
        case TvdTipoCampo::ftAutoInc: texto = QStringLiteral("INTEGER"); break;
        case TvdTipoCampo::ftLargeint: texto = QStringLiteral("BIGINT"); break;
        case TvdTipoCampo::ftWord:
        case TvdTipoCampo::ftFloat: texto = QStringLiteral("DOUBLE PRECISION"); break;
        case TvdTipoCampo::ftBoolean: texto = QStringLiteral("BOOLEAN"); break;
        case TvdTipoCampo::ftCurrency: texto = QStringLiteral("NUMERIC(") + n + QLatin1Char(',') + QString::number(escala) + QLatin1Char(')'); break;
        case TvdTipoCampo::ftDate: texto = QStringLiteral("DATE"); break;
        case TvdTipoCampo::ftTime: texto = QStringLiteral("TIME"); break;
        case TvdTipoCampo::ftDateTime: texto = QStringLiteral("TIMESTAMP"); break;
        case TvdTipoCampo::ftBytes: texto = QStringLiteral("SMALLINT"); break;
        default: aceito = false;
        }
    }
    if (!aceito) {
        // The message goes out first because the exception that follows carries no text of its
        // own.
        MensagemErro(QStringLiteral("Tipo de campo não encontrado no \"TvdCustomSQL.getSQLColuna\" para a coluna \"%p\""), {coluna});
        throw EAbortSilencioso();
    }
    QString r = coluna.toUpper() + QLatin1Char(' ') + texto;
    // DEFAULT has to stand before NOT NULL and PRIMARY KEY in Firebird, so these appends keep a
    // fixed order.
    if (!padrao.isEmpty()) r += QStringLiteral(" DEFAULT ") + padrao;
    if (!aceitaNulo) r += QStringLiteral(" NOT NULL ");
    if (chavePrimaria) r += QStringLiteral(" PRIMARY KEY ");
    // PXW_INTL850 is a collation of WIN1252 and is refused with another character set, hence the
    // test on the type text. It applies to ftString only; ftMemo and ftWideString keep the default
    // collation. Firebird expects COLLATE after the constraints.
    if (tipo == TvdTipoCampo::ftString && texto.contains(QLatin1String("CHARACTER SET WIN1252")) && tamanho > 1)
        r += QStringLiteral(" COLLATE PXW_INTL850");
    return r;
}

// The three Registra methods pass their declarations to the session given by
// SessaoRegistroTabTemp, while the deletion further down goes through SessaoTabTemp.
void TvdCustomSQL::RegistraTabelaTemporaria(const QString& tabela, const QStringList& colunas, TFimLinhasTabTemp fimLinhas) {
    SessaoRegistroTabTemp().RegistraTabela(tabela, colunas, fimLinhas);
}

void TvdCustomSQL::RegistraIndiceTemporario(const QString& tabela, const QString& colunas, const QString& prefixo,
                                            bool ascendente, const QString& unico) {
    TvdSessaoTabTemp& s = SessaoRegistroTabTemp();
    // The index name is derived from the table, columns and prefix, so a caller can get it again
    // by passing the same three values to NomeObjetoTemporario.
    s.RegistraIndice(tabela, colunas, ascendente, unico, s.NomeObjetoTemporario(tabela, colunas, prefixo));
}

void TvdCustomSQL::RegistraSequenceTemporaria(const QString& tabela, const QString& coluna) {
    SessaoRegistroTabTemp().RegistraSequence(tabela, coluna);
}

QString TvdCustomSQL::NomeObjetoTemporario(const QString& tabela, const QString& colunas, const QString& prefixo) const {
    return SessaoRegistroTabTemp().NomeObjetoTemporario(tabela, colunas, prefixo);
}

// Runs the deletion for the user now logged in to the application; ApagaObjetosTemporarios takes
// any user code. Both end in ExcluiObjetosTemporarios.
void TvdCustomSQL::ApagaObjetosTemporariosUsuario(TvdQuery& query) { ApagaObjetosTemporarios(vdAplicacao.GetcdUsuario(), query); }

void TvdCustomSQL::ApagaObjetosTemporarios(const QString& usuario, TvdQuery& query) { ExcluiObjetosTemporarios(usuario, query); }

void TvdCustomSQL::ExcluiObjetosTemporarios(const QString& usuario, TvdQuery& query) {
    // The session does the deletion without this query. Closing it first means that it no longer
    // holds a cursor open on a table about to go.
    query.Close();
    SessaoTabTemp().ApagaObjetosTemporarios(usuario);
}

// Reads Firebird's catalogue without testing the database type, so it is for Firebird connections
// only. The caller's query loses its SQL and result and comes back closed.
bool TvdCustomSQL::ExisteIndice(TvdQuery& query, const QString& nome) {
    query.Close();
    query.SQL().clear();
    // Only the argument is upper-cased, so an index created under a quoted lower-case name is not
    // found.
    query.SQL() << QStringLiteral("select rdb$index_name from rdb$indices where rdb$index_name = upper(") + TextoSQL(nome) + QLatin1Char(')');
    query.Open();
    const bool existe = !query.IsEmpty();
    query.Close();
    return existe;
}

// Works as ExisteIndice does, with the same effect on the query, but looks among the generators,
// which is where Firebird also keeps its sequences.
bool TvdCustomSQL::ExisteGenerator(TvdQuery& query, const QString& nome) {
    query.Close();
    query.SQL().clear();
    query.SQL() << QStringLiteral("SELECT rdb$generator_name FROM rdb$generators WHERE rdb$generator_name = UPPER(") + TextoSQL(nome) +
                       QLatin1Char(')');
    query.Open();
    const bool existe = !query.IsEmpty();
    query.Close();
    return existe;
}

// Narrower than ExisteIndice: it finds only plain indexes, so one that is unique or supports a
// primary or foreign key gives false. nome is the name of the index, not of a table. Other
// databases answer false without a query, and the query is then left untouched.
bool TvdCustomSQL::ExisteIndiceTabela(TvdQuery& query, const QString& nome) {
    if (TipoBanco() != T::vddbtypeFirebird) return false;
    query.Close();
    query.SQL().clear();
    query.SQL() << QStringLiteral("SELECT FIRST 1 RDB$INDEX_NAME") << QStringLiteral("FROM RDB$INDICES ")
                << QStringLiteral("WHERE UPPER(RDB$INDEX_NAME) = ") + TextoSQL(nome.toUpper()) << QStringLiteral("AND COALESCE(RDB$UNIQUE_FLAG, 0) = 0")  // Firebird 3 writes 0, not NULL, for a plain index
                << QStringLiteral("AND RDB$FOREIGN_KEY IS NULL");
    query.Open();
    const bool existe = !query.IsEmpty();
    query.Close();
    return existe;
}

void TvdCustomSQL::AtivaIndice(TvdQuery&, const QString&, bool, const QString&) {
    // The work tables are shared by every connection (their rows are not): switching their
    // indexes off for a bulk fill would change the schema under the other users' feet, so
    // they stay as declared.
}

// Switches the listed triggers, or those of the table when the list is empty. Other databases give
// true with nothing done. Each ALTER runs in a transaction of its own, so after a false the
// triggers handled before the error stay switched.
bool TvdCustomSQL::AtivaTriggers(TvdQuery& query, const QString& tabela, bool ativo, const QStringList& triggers) {
    if (TipoBanco() != T::vddbtypeFirebird) return true;
    // System tables are read-only on Firebird 3: each trigger is switched with ALTER TRIGGER.
    try {
        QStringList nomes;
        if (triggers.isEmpty()) {
            query.Close();
            query.SQL().clear();
            // The filters leave out triggers with no stored source and those that the engine marks
            // as its own, such as the ones behind CHECK constraints.
            query.SQL() << QStringLiteral("select TRIM(RDB$TRIGGER_NAME) from RDB$TRIGGERS")
                        << QStringLiteral("where RDB$TRIGGERS.RDB$RELATION_NAME = ") + getFormatedString(tabela.toUpper())
                        << QStringLiteral("  and RDB$TRIGGER_SOURCE is not null")
                        << QStringLiteral("  and ((RDB$SYSTEM_FLAG = 0) or (RDB$SYSTEM_FLAG is null))");
            query.Open();
            // The names are collected and the cursor closed before the first ALTER, so the
            // catalogue is not being read while it changes.
            for (query.First(); !query.Eof(); query.Next()) nomes << IdentificadorCitadoSQL(query.Fields(0).AsString());
            query.Close();
        } else {
            // Given names are trimmed, checked and upper-cased: " trg_item " becomes TRG_ITEM.
            // tabela plays no part in this branch, so the caller answers for the triggers
            // belonging to it.
            for (const QString& t : triggers) nomes << ExigeIdentificadorSQL(t.trimmed()).toUpper();
        }
        // A table without triggers leaves the list empty, and the result is true.
        for (const QString& n : nomes)
            ExecutaDDLTransacaoPropria(*query.Connection(),
                                       QStringLiteral("ALTER TRIGGER ") + n + (ativo ? QStringLiteral(" ACTIVE") : QStringLiteral(" INACTIVE")));
        return true;
    } catch (const EvdErro&) {
        return false;
    }
}
