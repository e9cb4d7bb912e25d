// The database the release scripts create, checked from its own metadata against the table and
// column checklist, the procedures' result columns, the seed rows and the summary triggers.
#include "core/util/Pastas.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/ScriptsAtualizacao.h"
#include "core/db/CriaBancoFirebird.h"
#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kUsuario = QStringLiteral("SYSDBA");
const QString kSenha = QStringLiteral("masterkey");

QString pastaScripts() { return Pastas::ArquivoCompartilhado(QStringLiteral("scripts")); }

// Opens a named connection and hands its ownership to the caller. The path and the login have to
// be set before Open.
std::unique_ptr<TvdConnection> abre(const QString& caminho, const QString& nome) {
    auto c = std::make_unique<TvdConnection>(nome);
    c->SetConnectionString(QStringLiteral("DbName=") + caminho);
    c->SetCredenciais(kUsuario, kSenha);
    c->Open();
    return c;
}

// Gives each test its own copy of the model database, so a test may drop constraints, set the
// release date back or delete seed rows without the next one noticing. The fixtures further down
// derive from it and age that copy before the update runs.
class Esquema : public ::testing::Test {
protected:
    TAmbienteTeste amb;
    // The initializer calls amb, so amb has to stay declared above it. con comes last and is
    // therefore destroyed first, while amb still exists.
    QString caminho = amb.Arquivo(QStringLiteral("bdmr.fdb"));
    std::unique_ptr<TvdConnection> con;

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // database. QFile::copy also carries over the permissions of the model, which may be
        // read-only; the next line makes the copy writable.
        ASSERT_TRUE(QFile::copy(CaminhoBancoModelo(), caminho));
        QFile(caminho).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        con = abre(caminho, QStringLiteral("esquema-teste"));
    }
    // Returns the first column of the first row. With no row it returns an invalid QVariant, which
    // reads as 0 through toInt() and as an empty string through toString(), just as a NULL does.
    QVariant valor(const QString& sql) {
        QSqlQuery q = con->Executa(sql);
        return q.next() ? q.value(0) : QVariant();
    }
    // Maps each user table or view to its set of columns, as the catalog spells them. Names
    // created without quotes are stored in upper case, so callers convert theirs before looking
    // them up.
    QMap<QString, QSet<QString>> colunasDoBanco() {
        QMap<QString, QSet<QString>> m;
        // The catalog pads names with blanks, hence the TRIM. The LEFT JOIN keeps a relation that
        // has no column rows, and COALESCE treats a NULL system flag as a user object.
        QSqlQuery q = con->Executa(QStringLiteral(
            "SELECT TRIM(R.RDB$RELATION_NAME), TRIM(F.RDB$FIELD_NAME) FROM RDB$RELATIONS R "
            "LEFT JOIN RDB$RELATION_FIELDS F ON F.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
            "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"));
        while (q.next()) {
            // The map entry is created before the column is tested for NULL, so a relation without
            // columns still counts as existing, with an empty set.
            auto& s = m[q.value(0).toString()];
            if (!q.value(1).isNull()) s.insert(q.value(1).toString());
        }
        return m;
    }
    // Object counts and row counts: what applying the scripts again must leave as it was.
    QStringList retrato() {
        QStringList r;
        // The last query reads a value instead of a count: a run that changes nothing must leave
        // the recorded script date alone too.
        for (const char* sql : {"SELECT COUNT(*) FROM RDB$RELATIONS", "SELECT COUNT(*) FROM RDB$RELATION_FIELDS",
                                "SELECT COUNT(*) FROM RDB$PROCEDURES", "SELECT COUNT(*) FROM RDB$TRIGGERS",
                                "SELECT COUNT(*) FROM RDB$INDICES", "SELECT COUNT(*) FROM RDB$GENERATORS",
                                "SELECT COUNT(*) FROM emrCausa", "SELECT COUNT(*) FROM evdConfigIntervalo",
                                "SELECT COUNT(*) FROM emrEmpresa", "SELECT COUNT(*) FROM emrDias",
                                "SELECT COUNT(*) FROM emrRelease", "SELECT DataScript FROM emrRelease"})
            r << valor(sql).toString();
        return r;
    }
};

// ---- the checklist ----

// Column names of a checklist cell: "a, b", "x / y", "a1 .. a4", "n_X … (X = P, Q)", "c VARCHAR(10)".
QStringList expandeColunas(QString c) {
    // The warning sign and the variation selector that may follow it are marks for the reader.
    // Left in, they would keep a name from matching the identifier pattern.
    c.remove(QChar(0x26A0)).remove(QChar(0xFE0F));
    c = c.trimmed();
    // This cell form returns early with just the names inside the parentheses: "cdFormula + kind
    // (a / b)" gives a and b, and cdFormula itself is not listed.
    QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^cdFormula \\+ kind \\((.*)\\)")).match(c);
    if (m.hasMatch()) {
        QStringList r;
        for (const QString& p : m.captured(1).split('/')) r << p.trimmed();
        return r;
    }
    QStringList sufixos;
    // The suffix list has to be taken before the next step, which deletes a closing parenthesis
    // group. "n_X … (X = P, Q)" leaves "n_X …" in c, and P and Q in sufixos.
    m = QRegularExpression(QStringLiteral("\\(X = ([^)]*)\\)")).match(c);
    if (m.hasMatch()) {
        for (const QString& s : m.captured(1).split(',')) sufixos << s.trimmed();
        c = c.left(m.capturedStart());
    }
    // Drops a note or a type size at the very end of the cell: "c VARCHAR(10)" becomes "c
    // VARCHAR", of which only the first word is used later.
    c.remove(QRegularExpression(QStringLiteral("\\([^)]*\\)\\s*$")));
    // Removes a plus sign with a number and whatever follows up to the next comma, so "a + 3 more,
    // b" still yields a and b.
    c.remove(QRegularExpression(QStringLiteral("\\+\\s*\\d+[^,]*")));
    QStringList nomes;
    // Captures the prefix, the first number and the last number of a range. The prefix may hold
    // letters and underscores only, and the second prefix is not compared with the first.
    static const QRegularExpression faixa(QStringLiteral("^([A-Za-z_]+?)(\\d+)\\s*\\.\\.\\s*[A-Za-z_]+?(\\d+)$"));
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // A slash separates names only with blanks on both sides. "x / y" gives two names, while "x/y"
    // stays one piece and fails the identifier test below.
    for (QString parte : c.split(QRegularExpression(QStringLiteral(",\\s*|\\s+/\\s+")))) {
        parte = parte.trimmed();
        if (parte.isEmpty()) continue;
        m = faixa.match(parte);
        if (m.hasMatch()) {
            // Both ends are included: "a1 .. a4" gives a1, a2, a3 and a4. A range whose first
            // number is the larger one gives nothing.
            for (int i = m.captured(2).toInt(); i <= m.captured(3).toInt(); ++i) nomes << m.captured(1) + QString::number(i);
            continue;
        }
        const QString nome = parte.split(' ').first();
        // Skips the debris of splitting at commas. "a NUMERIC(15,2), b" splits into "a
        // NUMERIC(15", "2)" and "b": the first gives a, the second is no identifier, the third
        // gives b.
        if (!ident.match(nome).hasMatch()) continue;
        // Only the final X is replaced, so the underscore stays: n_X with the suffixes P and Q
        // gives n_P and n_Q. Without a suffix list the name is kept as written.
        if (!sufixos.isEmpty() && nome.endsWith("_X"))
            for (const QString& s : sufixos) nomes << nome.left(nome.size() - 1) + s;
        else
            nomes << nome;
    }
    return nomes;
}

// One requirement of the checklist. The tables are kept as written there, patterns included, and
// become catalog names only in expandeTabelas.
struct TItemChecklist {
    QStringList tabelas;  // the column must exist in one of them
    QString coluna;       // empty: the tables themselves
    // Line in the checklist file, counted from 1, so that a failure points at the entry to look
    // up.
    int linha = 0;
};

// Reads the checklist line by line. The last heading decides how a table row is understood: as a
// list of tables, as columns of the tables the heading names, or as tables and columns together in
// one cell.
std::vector<TItemChecklist> leChecklist() {
    // The source folder comes from the build: __FILE__ is relative when the compiler cache
    // rewrites paths.
    QFile f(QStringLiteral(MIREL_TESTES_CORE_DIR "/db/dados/inventario.md"));
    // EXPECT is used because ASSERT needs a function returning void. If the file does not open,
    // the list comes back empty and the size check in the calling test stops it.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    std::vector<TItemChecklist> itens;
    QString secao;
    QStringList grupo;
    int n = 0;
    for (const QString& l : QString::fromUtf8(f.readAll()).split('\n')) {
        // Counted before any continue, so headings, blank lines and prose advance the number as
        // well.
        ++n;
        if (l.startsWith("## ") || l.startsWith("### ")) {
            secao = l;
            grupo.clear();
            // Names in backticks in the heading form the group for the rows below it. Several
            // names mean that each column may sit in any one of those tables.
            for (const auto& m : QRegularExpression(QStringLiteral("`([^`]+)`")).globalMatch(l)) grupo << m.captured(1);
            continue;
        }
        // The blank after the bar matters: separator rows such as "|---" do not have it and are
        // skipped with the prose.
        if (!l.startsWith("| ")) continue;
        // Takes the text between the first and the last bar. In "| a, b |" the last bar is at
        // index 7, so mid(1, 6) returns " a, b " and the trim leaves "a, b".
        const QString celula = l.mid(1, l.lastIndexOf('|') - 1).trimmed();
        if (secao.startsWith("## Tables by")) {
            QString lista = celula;
            // Notes in parentheses are removed before the split, as a comma inside one would
            // otherwise cut it into false table names.
            lista.remove(QRegularExpression(QStringLiteral("\\([^)]*\\)")));
            itens.push_back({lista.trimmed().split(QRegularExpression(",\\s*")), {}, n});
        } else if (secao.startsWith("### ")) {
            // Each column becomes an item of its own with the whole group as candidates, all
            // carrying the same line number.
            for (const QString& c : expandeColunas(celula)) itens.push_back({grupo, c, n});
        } else if (!celula.startsWith("table")) {  // legacy and shared-base lists: "t1, t2 · c1, c2; t3 · c3"
            // "t1, t2 · c1, c2; t3 · c3" gives five items: the tables t1 and t2, c1 in either of
            // them, c2 in either of them, the table t3, and c3 in t3.
            for (const QString& parte : celula.split(';')) {
                const int ponto = parte.indexOf(QChar(0x00B7));
                QStringList tabelas;
                // Without a middle dot the index is -1 and the whole part is table names. With
                // one, the tables end just before it.
                for (const QString& t : parte.left(ponto < 0 ? parte.size() : ponto).split(',')) tabelas << t.trimmed();
                itens.push_back({tabelas, {}, n});
                if (ponto >= 0)
                    for (const QString& c : expandeColunas(parte.mid(ponto + 1))) itens.push_back({tabelas, c, n});
            }
        }
    }
    return itens;
}

// Where the schema departs from the checklist on purpose.
const QMap<QString, QString> kTabelasRenomeadas = {
    // Firebird names are at most 31 characters.
    {"ECUSORVISTOCAMPOSRELHISTORICOFEMEAS", "ECUSORVISTOCAMPOSRELHISTFEMEAS"},
};
// Keys are TABLE.COLUMN in upper case, the form in which the inventory test builds its lookup. An
// entry here makes that column pass without being in the database.
const QSet<QString> kColunasOmitidas = {
    // The Access conversion drops it; it never reaches a Firebird database.
    "EMRLANCAMENTOMISTURA.CDORDEMENTREGA",
};

// Turns checklist names into catalog names. An exact name goes through the rename map and is
// returned even when no such table exists, so that the caller can report it.
QStringList expandeTabelas(const QStringList& nomes, const QMap<QString, QSet<QString>>& banco) {
    QStringList r;
    for (const QString& n : nomes) {
        QString t = n.trimmed().toUpper();
        // A trailing asterisk stands for every table with that prefix: "abc*" is cut to "ABC" and
        // matched against the start of each name. A pattern that matches nothing adds nothing.
        if (t.endsWith('*')) {
            for (const QString& b : banco.keys())
                if (b.startsWith(t.chopped(1))) r << b;
            continue;
        }
        r << kTabelasRenomeadas.value(t, t);
    }
    return r;
}

}  // namespace

// An item without a column needs every one of its tables; an item with a column needs that column
// in just one of them. Misses are collected and reported together, so one run shows the whole
// difference.
TEST_F(Esquema, CadaTabelaEColunaDoInventarioExiste) {
    const auto banco = colunasDoBanco();
    const auto itens = leChecklist();
    // Guards the parser as well as the file: if a changed heading or row format made it skip
    // sections, an almost empty list would otherwise pass with nothing missing.
    ASSERT_GT(itens.size(), 1500u);  // the checklist was read
    QStringList faltando;
    for (const TItemChecklist& item : itens) {
        const QStringList tabelas = expandeTabelas(item.tabelas, banco);
        if (item.coluna.isEmpty()) {
            for (const QString& t : tabelas)
                if (!banco.contains(t)) faltando << QStringLiteral("tabela %1 (linha %2)").arg(t).arg(item.linha);
            continue;
        }
        bool achou = false;
        for (const QString& t : tabelas) {
            if (kColunasOmitidas.contains(t + '.' + item.coluna.toUpper())) achou = true;
            // value() returns an empty set for a table that is not there and does not insert it,
            // so an unknown table simply does not match.
            if (banco.value(t).contains(item.coluna.toUpper())) achou = true;
        }
        if (!achou) faltando << QStringLiteral("%1.%2 (linha %3)").arg(tabelas.join('/'), item.coluna).arg(item.linha);
    }
    EXPECT_TRUE(faltando.isEmpty()) << faltando.join('\n').toStdString();
}

// The query returns only offenders, so a correct schema yields no rows. Views are left out by
// their stored definition, and the work tables by their relation type.
TEST_F(Esquema, TodaTabelaTemChavePrimariaENomesCabemNoFirebird3) {
    QSqlQuery q = con->Executa(QStringLiteral(
        "SELECT TRIM(R.RDB$RELATION_NAME) FROM RDB$RELATIONS R WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 "
        // the work tables (global temporary, made by the update) keep no rows of their own
        "AND R.RDB$VIEW_BLR IS NULL AND COALESCE(R.RDB$RELATION_TYPE, 0) NOT IN (4, 5) AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C "
        "WHERE C.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY')"));
    QStringList semChave;
    while (q.next()) semChave << q.value(0).toString();
    EXPECT_TRUE(semChave.isEmpty()) << semChave.join(", ").toStdString();
}

// Lists tables that have a one-column integer primary key and break the rule: the key is not the
// first column, or there is no generator named SEQ_ plus the table name. Compound keys are left
// out by the segment count. The length limit follows from the 31 characters of a name: SEQ_ takes
// 4, which leaves 27 for the table.
TEST_F(Esquema, ChaveInteiraTemGeradorETabelaComGeradorTemAChaveNaPrimeiraColuna) {
    QSqlQuery q = con->Executa(QStringLiteral(
        "SELECT TRIM(R.RDB$RELATION_NAME) FROM RDB$RELATIONS R "
        "INNER JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
        "INNER JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
        "INNER JOIN RDB$RELATION_FIELDS F ON F.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND F.RDB$FIELD_NAME = S.RDB$FIELD_NAME "
        "INNER JOIN RDB$FIELDS T ON T.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE "
        "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND T.RDB$FIELD_TYPE = 8 AND CHAR_LENGTH(TRIM(R.RDB$RELATION_NAME)) <= 27 "
        "AND (SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS S2 WHERE S2.RDB$INDEX_NAME = C.RDB$INDEX_NAME) = 1 "
        "AND (F.RDB$FIELD_POSITION <> 0 OR NOT EXISTS (SELECT 1 FROM RDB$GENERATORS G "
        "WHERE G.RDB$GENERATOR_NAME = 'SEQ_' || TRIM(R.RDB$RELATION_NAME)))"));
    QStringList erradas;
    while (q.next()) erradas << q.value(0).toString();
    EXPECT_TRUE(erradas.isEmpty()) << erradas.join(", ").toStdString();
}

TEST_F(Esquema, ChaveEstrangeiraApontaParaOCadastroDoMesmoNome) {
    // cdSalaLote -> emrSala.cdSala, cdLote2 -> emrLote.cdLote, cdRacaFemea -> emrRaca.cdRaca ...
    QSqlQuery q = con->Executa(QStringLiteral(
        "SELECT TRIM(C.RDB$CONSTRAINT_NAME), TRIM(S.RDB$FIELD_NAME), TRIM(SP.RDB$FIELD_NAME) "
        "FROM RDB$RELATION_CONSTRAINTS C "
        "INNER JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
        "INNER JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
        "INNER JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
        "INNER JOIN RDB$INDEX_SEGMENTS SP ON SP.RDB$INDEX_NAME = P.RDB$INDEX_NAME "
        "WHERE C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"));
    // Counted so that a catalog query that found no foreign keys cannot pass as a schema without
    // errors.
    int total = 0;
    QStringList erradas;
    while (q.next()) {
        ++total;
        const QString filho = q.value(1).toString();
        const QString pai = q.value(2).toString();
        // mid(2) drops the leading "CD" of the parent key, and the child column must contain the
        // rest. CDSALA gives SALA, which CDSALALOTE contains; a CDLOTE pointing at CDSALA would be
        // listed.
        if (!filho.contains(pai.mid(2))) erradas << q.value(0).toString() + ": " + filho + " -> " + pai;
    }
    EXPECT_GT(total, 50);
    EXPECT_TRUE(erradas.isEmpty()) << erradas.join('\n').toStdString();
}

// A call as the program makes it, and the result columns that have to be found by name.
struct CasoProcedimento {
    const char* chamada;
    QStringList colunas;
};

// Looks at the shape of the answers only: each call must be accepted with its number of arguments
// and return the named columns. Rows are not read, so an empty result passes. The values are
// checked in the tests that follow.
TEST_F(Esquema, ProcedimentosRespondemAsColunasDeQuemChama) {
    const CasoProcedimento casos[] = {
        {"SELECT * FROM SP_FloatToStr(3.14159, 2)", {"STRVALUE"}},
        {"SELECT * FROM SP_CustoIngrediente(1, 0, CURRENT_DATE)",
         {"S_CDINGREDIENTE", "S_QTESTOQUEATUAL", "S_VLMEDIAPONDERADA", "S_VLULTIMACOMPRA"}},
        {"SELECT * FROM sp_custonucleo(1, 0, CURRENT_DATE)", {"S_CDNUCLEO", "S_QTESTOQUEATUAL", "S_VLMEDIAPONDERADA", "S_VLULTIMACOMPRA"}},
        {"SELECT * FROM SP_CustoRacao(1, 0, CURRENT_DATE)", {"S_CDRACAO", "S_QTESTOQUEATUAL", "S_VLMEDIAPONDERADA", "S_VLULTIMACOMPRA"}},
        {"SELECT * FROM sp_CustosExtras(0, NULL, 'R', NULL, 'R')",
         {"S_VLEXTRADATABASE", "S_VLEXTRAMEDIAPONDERADA", "S_VLEXTRAULTIMACOMPRA", "S_VLEXTRAXMESES"}},
        {"SELECT * FROM SP_SaldoAcertoEstoque(0, 'I', 'N', 'R')", {"CDPRODUTO", "DTLANCAMENTO", "QTESTOQUE", "TIPO"}},
        {"SELECT * FROM SP_RastreioIngrediente(NULL, NULL, NULL, NULL, NULL, NULL)",
         {"CDLANCAMENTONUCLEO", "CDINGREDIENTE", "CDNUCLEO", "NMNUCLEO", "NMINGREDIENTE", "FLTIPOENTRADA", "CDRACAO",
          "NMRACAO", "CDLOTEPRODUCAO", "DTPRODUCAO", "CDCOMPRADOR", "NMCOMPRADOR", "NMGRUPOINGREDIENTE", "DTCOMPRA",
          "NMVENDEDOR", "NUNOTA", "QTINGREDIENTE", "NMLOTE", "DTFABRICACAO", "DTVALIDADE"}},
        {"SELECT qtdeEstoque, qtdeConsumo FROM sp_ingrediente_previsao_compra(0, 0, CURRENT_DATE, 30, 0, 'I', 'S', 'I', 'I')",
         {"QTDEESTOQUE", "QTDECONSUMO"}},
        {"SELECT * FROM SP_CAUSA_ANIMAIS(5, 'marrã', 'matriz', 'reprodutor', 'lactante', 'leitão', 'terminado')", {"R_ANIMAIS"}},
        {"SELECT * FROM SP_TIPOS_OCORRENCIAS_CAUSA(5)", {"R_OCORRENCIAS"}},
        {"SELECT * FROM sp_fasesfuncionario(1)", {"FASES"}},
        {"SELECT cdRaca FROM sp_marcagaldren(1)", {"CDRACA"}},
        {"SELECT SUM(QTANIMAIS) FROM SP_PREPARAESTOQUELEITAODIA(0, 30, CURRENT_DATE - 2, CURRENT_DATE, 3)", {"SUM"}},
        {"SELECT * FROM SP_CALCULA_PESOPROJETADO(0, 21, 63)", {"GANHOPESO"}},
        {"SELECT * FROM SP_CALCULA_PESOPROJETADOESTOQUE(0, 6, CURRENT_DATE, 'N')", {"PESOTOTAL"}},
        {"SELECT * FROM SP_CALCULA_PESOPROJETADOLOTE(0, 1, 6, CURRENT_DATE)", {"QTANIMAIS", "PESOMEDIO", "PESOTOTAL"}},
    };
    for (const auto& c : casos) {
        QSqlQuery q;
        // A refused call is recorded and the loop goes on, so one broken procedure does not hide
        // the others. The continue is needed because there is no record to inspect.
        try {
            q = con->Executa(c.chamada);
        } catch (const EvdErro& e) {
            ADD_FAILURE() << c.chamada << ": " << e.what();
            continue;
        }
        const QSqlRecord r = q.record();
        // indexOf gives -1 for a name that is not in the record. Extra columns and a different
        // column order are accepted.
        for (const QString& col : c.colunas) EXPECT_GE(r.indexOf(col), 0) << c.chamada << " sem " << col.toStdString();
    }
    // These two are run for their effect and return no columns to compare, so the check is that
    // they do not throw.
    for (const char* sql : {"EXECUTE PROCEDURE sp_calcula_pendencias", "EXECUTE PROCEDURE SP_RECALCULA_TODOS_CUSTOS"})
        EXPECT_NO_THROW(con->Executa(sql)) << sql;
    // Only its existence is checked here; ResumosDaMatrizAcompanhamOsEventos runs it in both
    // positions.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'SP_CONTROLA_TRIGGER_CONSOLIDADA'").toInt(), 1);
}

// Puts known figures in and compares results by value. The text conversion must round to the given
// number of decimals, keep trailing zeros, use a point, and write no point at all for zero
// decimals.
TEST_F(Esquema, ProcedimentosCalculamOQueOsChamadoresEsperam) {
    EXPECT_EQ(valor("SELECT STRVALUE FROM SP_FLOATTOSTR(-2.005, 1)").toString(), "-2.0");
    EXPECT_EQ(valor("SELECT STRVALUE FROM SP_FLOATTOSTR(1234.5678, 3)").toString(), "1234.568");
    EXPECT_EQ(valor("SELECT STRVALUE FROM SP_FLOATTOSTR(7, 0)").toString(), "7");
    // The labels are passed in a fixed order and one of them comes back. Cause 11 must pick the
    // third label, so a change in the argument order shows here.
    EXPECT_EQ(valor("SELECT R_ANIMAIS FROM SP_CAUSA_ANIMAIS(11, 'marrã', 'matriz', 'reprodutor', 'lact', 'leitão', 'term')").toString(),
              "reprodutor");
    // UPDATE OR INSERT works whether or not the seed rows already contain group 9; a plain INSERT
    // would fail on the key if they did.
    con->Executa("UPDATE OR INSERT INTO efabGrupoIngrediente (cdGrupoIngrediente, nmGrupoIngrediente) VALUES (9, 'G') MATCHING (cdGrupoIngrediente)");
    con->Executa("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (1, 'MILHO', 9)");
    con->Executa("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                 "flTipoLancamento, qtIngrediente, vlUnitario, vlTotal) VALUES (1, 0, 1, '01.03.2026', 'C', 100, 2, 200)");
    con->Executa("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                 "flTipoLancamento, qtIngrediente, vlUnitario, vlTotal) VALUES (2, 0, 1, '01.04.2026', 'C', 300, 4, 1200)");
    // The usage has no price. It lowers the stock but must leave the average alone, which the next
    // query tells apart: 1400 / 400 is 3.5, while dividing by the remaining 350 would give 4.
    con->Executa("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                 "flTipoLancamento, qtIngrediente) VALUES (3, 0, 1, '02.04.2026', 'P', -50)");
    QSqlQuery q = con->Executa("SELECT S_QTESTOQUEATUAL, S_VLMEDIAPONDERADA, S_VLULTIMACOMPRA FROM SP_CUSTOINGREDIENTE(1, 0, '10.04.2026')");
    ASSERT_TRUE(q.next());
    // Stock is 100 + 300 - 50 = 350. The average is (100 × 2 + 300 × 4) / 400 = 3.5, and the last
    // purchase cost 4.
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 350);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 4);
    // The daily balance follows the entries.
    EXPECT_DOUBLE_EQ(valor("SELECT vlCustoMediaPonderada FROM efabSaldoIngrediente WHERE cdIngrediente = 1 AND data = '01.04.2026'").toDouble(), 3.5);
    // The balance of the first purchase day keeps the price of that day, 2, although a dearer
    // purchase came later.
    EXPECT_DOUBLE_EQ(valor("SELECT vlCustoUltimaCompra FROM efabSaldoIngrediente WHERE cdIngrediente = 1 AND data = '01.03.2026'").toDouble(), 2);
}

// A purchase entered, moved or removed on an earlier day changes the stored balances of every later day,
// of ingredients and of rations alike.
TEST_F(Esquema, SaldosDosDiasSeguintesAcompanhamCompraAnterior) {
    // Holds the table and column names that differ between the two products, so the same steps and
    // figures run against both sets of triggers.
    struct Produto {
        const char* nome;
        const char* lancamento;  // the entry table, its key, product and quantity columns
        const char* saldo;       // the balance table and its product column
        const char* produto;
        const char* chave;
        const char* quantidade;
    };
    con->Executa("UPDATE OR INSERT INTO efabGrupoIngrediente (cdGrupoIngrediente, nmGrupoIngrediente) VALUES (9, 'G') MATCHING (cdGrupoIngrediente)");
    con->Executa("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (1, 'MILHO', 9)");
    con->Executa("INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao) VALUES (1, 'INICIAL', 2)");
    for (const Produto& p : {Produto{"ingrediente", "efabLancamentoIngrediente", "efabSaldoIngrediente", "cdIngrediente",
                                     "cdLancamentoIngrediente", "qtIngrediente"},
                             Produto{"ração", "efabLancamentoRacao", "efabSaldoRacao", "cdRacao", "cdLancamentoRacao", "qtRacao"}}) {
        // Adds the product name to each failure inside the loop, as the lines and figures are the
        // same for both passes.
        SCOPED_TRACE(p.nome);
        // Inserts one entry for product 1 of farm 0. An empty price writes NULL for price and
        // total, as for a usage; otherwise the total is quantity times price. The arg calls must
        // keep their order, because each fills the lowest markers still open: four names, the key,
        // date and kind, the quantity, and then price and total.
        const auto lanca = [&](int chave, const char* data, const char* tipo, int qt, const QString& preco) {
            con->Executa(QStringLiteral("INSERT INTO %1 (%2, cdEmpresa, %3, dtLancamento, flTipoLancamento, %4, vlUnitario, vlTotal) "
                                        "VALUES (%5, 0, 1, '%6', '%7', %8, %9, %10)")
                             .arg(QLatin1String(p.lancamento), QLatin1String(p.chave), QLatin1String(p.produto), QLatin1String(p.quantidade))
                             .arg(chave)
                             .arg(QLatin1String(data), QLatin1String(tipo))
                             .arg(qt)
                             .arg(preco.isEmpty() ? QStringLiteral("NULL") : preco,
                                  preco.isEmpty() ? QStringLiteral("NULL") : QString::number(qt * preco.toDouble())));
        };
        // Reads the stored average of one day. A day without a balance row reads as 0, which none
        // of the expected figures is, so a missing row fails too.
        const auto media = [&](const char* data) {
            return valor(QStringLiteral("SELECT vlCustoMediaPonderada FROM %1 WHERE %2 = 1 AND cdEmpresa = 0 AND data = '%3'")
                             .arg(QLatin1String(p.saldo), QLatin1String(p.produto), QLatin1String(data)))
                .toDouble();
        };
        const auto ultima = [&](const char* data) {
            return valor(QStringLiteral("SELECT vlCustoUltimaCompra FROM %1 WHERE %2 = 1 AND cdEmpresa = 0 AND data = '%3'")
                             .arg(QLatin1String(p.saldo), QLatin1String(p.produto), QLatin1String(data)))
                .toDouble();
        };
        lanca(1, "01.03.2026", "C", 100, "2");
        lanca(2, "01.04.2026", "C", 300, "4");
        lanca(3, "02.04.2026", "P", -50, {});
        // (100 × 2 + 300 × 4) / 400 = 3.5 before anything is changed; the usage of 50 does not
        // enter into it.
        EXPECT_DOUBLE_EQ(media("02.04.2026"), 3.5);
        // A purchase entered later for 15 March counts on 1 and 2 April.
        lanca(4, "15.03.2026", "C", 100, "6");
        // On the day of the late entry only two purchases count: (200 + 600) / 200 = 4.
        EXPECT_DOUBLE_EQ(media("15.03.2026"), 4);
        // With the April purchase added it is (200 + 600 + 1200) / 500 = 4 again. The change that
        // shows the recalculation is from 3.5 to 4 on the later days.
        EXPECT_DOUBLE_EQ(media("01.04.2026"), 4);
        EXPECT_DOUBLE_EQ(media("02.04.2026"), 4);
        // Moved after the April purchase, it is the last purchase from then on.
        con->Executa(QStringLiteral("UPDATE %1 SET dtLancamento = '01.05.2026' WHERE %2 = 4").arg(QLatin1String(p.lancamento), QLatin1String(p.chave)));
        // Back to 3.5, so the update has to recalculate from the old date on and not just from the
        // new one.
        EXPECT_DOUBLE_EQ(media("02.04.2026"), 3.5);
        EXPECT_DOUBLE_EQ(ultima("02.04.2026"), 4);
        EXPECT_DOUBLE_EQ(ultima("01.05.2026"), 6);
        // Removed, the earlier purchases alone count again.
        con->Executa(QStringLiteral("DELETE FROM %1 WHERE %2 = 4").arg(QLatin1String(p.lancamento), QLatin1String(p.chave)));
        // The balance row of the day the entry was moved to still exists after the deletion and
        // carries the earlier figures on: 1400 / 400 = 3.5, last price 4.
        EXPECT_DOUBLE_EQ(media("01.05.2026"), 3.5);
        EXPECT_DOUBLE_EQ(ultima("01.05.2026"), 4);
        // Removing the very first purchase leaves 300 at 4, so the average of the later day
        // becomes 4.
        con->Executa(QStringLiteral("DELETE FROM %1 WHERE %2 = 1").arg(QLatin1String(p.lancamento), QLatin1String(p.chave)));
        EXPECT_DOUBLE_EQ(media("02.04.2026"), 4);
    }
}

TEST_F(Esquema, EstoqueDeLeitoesPorIdadeEPesoProjetado) {
    con->Executa("INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao, dtMediaNascimento) VALUES (1, 0, 'L1', '4', '01.01.2026')");
    con->Executa("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdFase, cdLote, flTipo, dtMovimentacao, qtAnimais) "
                 "VALUES (1, 0, 4, 1, 'C', '01.02.2026', 100)");
    // The 20 sold no longer count on the day of the sale. The period has five days with 100 head
    // and two with 80, so 5 × 100 + 2 × 80 = 660 animal days.
    con->Executa("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdFase, cdLote, flTipo, dtMovimentacao, qtAnimais) "
                 "VALUES (2, 0, 4, 1, 'V', '10.02.2026', -20)");
    // Ages 35 to 41 days over the period: 100 head for five days, then 80 for two.
    EXPECT_EQ(valor("SELECT SUM(QTANIMAIS) FROM SP_PREPARAESTOQUELEITAODIA(30, 45, '05.02.2026', '11.02.2026', 4)").toInt(), 660);
    // Out of the age interval nothing counts.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM SP_PREPARAESTOQUELEITAODIA(50, 60, '05.02.2026', '11.02.2026', 4)").toInt(), 0);
    // 80 head never weighed, at the model curve's weight of their age of 41 days: its weekly row of day 35 and
    // the daily gains of the six days after it.
    const double peso = valor("SELECT Peso FROM emrTabelaCrescimento WHERE cdEmpresa = 0 AND Dias = 35").toDouble();
    // Ties the seeded curve to its daily gains: 1.4 + 21 × 0.22 + 14 × 0.3 = 10.22. The two
    // projections below build on this weight and would be hard to read if the seed changed
    // unnoticed.
    EXPECT_NEAR(peso, 1.4 + 21 * 0.22 + 14 * 0.3, 1e-6);
    // Six days at 0.3 bring 10.22 to 12.02 kg a head, times 80 is 961.6 kg.
    EXPECT_NEAR(valor("SELECT PESOTOTAL FROM SP_CALCULA_PESOPROJETADOESTOQUE(0, 4, '11.02.2026', 'N')").toDouble(), 80 * (peso + 6 * 0.3),
                1e-6);
    // A lot weighed as it came in (50 head of 12 kg at 31 days; moved to another room, no new entry) counts from
    // that weight and the curve's gain since: ten days at 0.3 kg.
    con->Executa("INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao, dtMediaNascimento) VALUES (2, 0, 'L2', '4', '01.01.2026')");
    // Peso is the weight of the whole group: 600 kg for 50 head gives the 12 kg a head used below.
    con->Executa("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdFase, cdLote, flTipo, dtMovimentacao, dtNascimento, qtAnimais, Peso) "
                 "VALUES (3, 0, 4, 2, 'F', '01.02.2026', '01.01.2026', 50, 600)");
    // The room change is a pair of rows of -50 and 50, so the head count stays the same. Its 800
    // kg would mean 16 kg a head; the expected total shows that this weight is not taken as a new
    // starting point.
    con->Executa("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdFase, cdLote, flTipo, dtMovimentacao, dtNascimento, qtAnimais, Peso) "
                 "VALUES (4, 0, 4, 2, 'S', '05.02.2026', '01.01.2026', -50, 800)");
    con->Executa("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdFase, cdLote, flTipo, dtMovimentacao, dtNascimento, qtAnimais, Peso) "
                 "VALUES (5, 0, 4, 2, 'S', '05.02.2026', '01.01.2026', 50, 800)");
    // The second lot adds 50 × (12 + 10 × 0.3) = 750 kg to the 961.6 kg of the first, about 1711.6
    // kg in all. Both lots are in the same phase, so one call returns their sum.
    EXPECT_NEAR(valor("SELECT PESOTOTAL FROM SP_CALCULA_PESOPROJETADOESTOQUE(0, 4, '11.02.2026', 'N')").toDouble(),
                80 * (peso + 6 * 0.3) + 50 * (12 + 10 * 0.3), 1e-6);
}

// Only the name of the result column is checked, not the formatted text.
TEST_F(Esquema, ProcedimentosDeFormatoRespondem) {
    EXPECT_GE(con->Executa("SELECT * FROM SP_FORMATFLOAT(1234.5, '#,0.00')").record().indexOf("RVALOR"), 0);
    EXPECT_GE(con->Executa("SELECT * FROM SP_FORMATDATE(CURRENT_TIMESTAMP, 'dd/mm/yyyy')").record().indexOf("RDATA"), 0);
}

TEST_F(Esquema, LinhasIniciaisEstaoLa) {
    // Most counts are limited to a range of codes or to named codes, so rows with other codes do
    // not disturb them. Those without a condition fix the size of the whole table and have to be
    // changed together with the seed.
    const struct {
        const char* sql;
        int esperado;
    } casos[] = {
        {"SELECT COUNT(*) FROM emrRelease WHERE DataScript IS NOT NULL", 1},
        {"SELECT COUNT(*) FROM emrConfig", 1},
        {"SELECT COUNT(*) FROM emrConfigIntegradora", 1},
        {"SELECT COUNT(*) FROM evdPersonalizaRel", 1},
        {"SELECT COUNT(*) FROM evdConfGraficoBase", 1},
        {"SELECT COUNT(*) FROM evdNota WHERE cdNota = -1 AND cdEmpresa = 0", 1},
        {"SELECT COUNT(*) FROM evdUsuario WHERE flAtivo = 'S'", 1},
        {"SELECT COUNT(*) FROM emrEmpresa WHERE cdEmpresa = 0", 1},
        {"SELECT COUNT(*) FROM emrMetaSuino WHERE cdEmpresa = 0", 1},
        {"SELECT COUNT(*) FROM emrChecagensGranja WHERE cdEmpresa = 0", 1},
        {"SELECT COUNT(*) FROM efabConfig WHERE cdEmpresa = 0", 1},
        {"SELECT COUNT(*) FROM emrFase WHERE cdFase BETWEEN 0 AND 9", 10},
        {"SELECT COUNT(*) FROM emrTipoOcorrencia WHERE cdTipoOcorrencia BETWEEN 1 AND 9", 9},
        {"SELECT COUNT(*) FROM emrTipoOcorrencia WHERE cdTipoOcorrencia = 7 AND nmTipoOcorrencia = 'FALSA PRENHEZ'", 1},
        {"SELECT COUNT(*) FROM emrTipoParto WHERE cdTipoParto BETWEEN 1 AND 6", 6},
        {"SELECT COUNT(*) FROM emrCausa WHERE cdCausa BETWEEN 1 AND 42", 42},
        {"SELECT COUNT(*) FROM emrCausaOcorrencia WHERE cdCausa = 13", 0},
        {"SELECT COUNT(*) FROM evdConta WHERE cdConta BETWEEN 0 AND 16", 17},
        {"SELECT COUNT(*) FROM evdGrupoConta WHERE cdGrupoConta BETWEEN 1 AND 18", 18},
        // the mill's note lines: a group with no operation letter of its own
        {"SELECT COUNT(*) FROM evdGrupoConta WHERE cdGrupoConta = 31 AND flOperacao IS NULL", 1},
        {"SELECT COUNT(*) FROM emrUnidade WHERE cdUnidade BETWEEN 1 AND 6", 6},
        {"SELECT COUNT(*) FROM emrTarefaPlanilhaTrabalho WHERE cdTarefaPlanilhaTrabalho BETWEEN 1 AND 13", 13},
        {"SELECT COUNT(*) FROM emrEstoqueMatrizSituacaoIdeal WHERE cdEstoqueMatrizSituacaoIdeal BETWEEN 0 AND 7", 8},
        {"SELECT COUNT(*) FROM emrLote WHERE cdLote IN (-1001, -2000)", 2},
        {"SELECT COUNT(*) FROM emrSala WHERE cdSala = -2000 AND cdFase = 7", 1},
        {"SELECT COUNT(*) FROM evdItemAcesso WHERE cdItemAcesso IN (1, 2000, 3000)", 3},
        {"SELECT COUNT(*) FROM emrAgenda WHERE cdAgenda IN (-1, -2) AND flCompromissoFixo = 'S' AND cdEmpresa = 0", 2},
        {"SELECT COUNT(*) FROM evdEntidade WHERE cdEntidade = 0", 1},
        {"SELECT COUNT(*) FROM evdUF WHERE cdPais = 1", 27},
        {"SELECT COUNT(*) FROM emrDias", 372},
        {"SELECT COUNT(DISTINCT tipo) FROM evdConfigIntervalo", 15},
        {"SELECT COUNT(*) FROM evdConfigIntervalo WHERE cdIntervalo = 6 AND nuFinal = 1000", 15},
        {"SELECT COUNT(*) FROM evdFormulario", 29},
        {"SELECT MAX(cdFormulario) FROM evdFormulario", 29},
        {"SELECT COUNT(DISTINCT cdFormulario) FROM evdFormularioCampo WHERE cdEmpresa = 0", 29},
        {"SELECT COUNT(*) FROM emrModeloFormularioLote", 3},
        {"SELECT COUNT(*) FROM emrParamValidacao WHERE cdParamValidacao IN (2, 3, 13, 14, 17, 18, 19, 22, 23, 38, 80, 97)", 12},
        {"SELECT COUNT(*) FROM emrParamValidacao WHERE cdParamValidacao BETWEEN 39 AND 70", 30},
        {"SELECT COUNT(*) FROM emrTabelaCrescimento WHERE cdEmpresa = 0", 27},
        {"SELECT COUNT(*) FROM emrTabelaCrescimentoPorDia WHERE cdEmpresa = 0", 182},
        // key generators start after the seeded codes
        {"SELECT IIF(GEN_ID(SEQ_EMRCAUSA, 0) >= 42, 1, 0) FROM RDB$DATABASE", 1},
        {"SELECT IIF(GEN_ID(SEQ_EVDCONTA, 0) >= 16, 1, 0) FROM RDB$DATABASE", 1},
    };
    // GEN_ID with a step of 0 reads a generator without advancing it, and IIF turns the comparison
    // into 1 or 0, so those rows fit the same integer check as the counts.
    for (const auto& c : casos) EXPECT_EQ(valor(c.sql).toInt(), c.esperado) << c.sql;
}

// Goes through both entry points. The release update compares the recorded date with the program's
// and stops early; the script runner gets the recorded date as its starting point and returns no
// date, because no section is newer.
TEST_F(Esquema, AplicarDeNovoNaoMudaNada) {
    const QStringList antes = retrato();
    TConfigAtualizacaoBanco config;
    config.pastaScripts = pastaScripts();
    config.dataRelease = DataReleasePrograma();
    config.aplicaIntegradora = false;
    EXPECT_EQ(AtualizaBancoRelease(*con, config), TResultadoRelease::JaAtualizado);
    EXPECT_EQ(retrato(), antes);
    // Run by hand from the last recorded date, the runner finds nothing to do either.
    EXPECT_EQ(AtualizaBancoPorScript(*con, QDir(pastaScripts()).filePath("ReleasesFB.sql"), "emrRelease", true, "DataScript",
                                     config.dataRelease, valor("SELECT DataScript FROM emrRelease").toDate()),
              std::nullopt);
    EXPECT_EQ(retrato(), antes);
}

TEST_F(Esquema, SecaoNovaAplicaSobreOBancoExistente) {
    // The shipped scripts with one newer section on top, in a folder laid out like the share folder.
    TAmbienteTeste copia;
    // The path ends in a slash because the lines below append folder and file names to it
    // directly.
    const QString pasta = copia.Arquivo("scripts/");
    // QFile::copy does not create folders, so both have to exist before the copies start.
    QDir().mkpath(pasta + "Esquema");
    QDir().mkpath(pasta + "Procedimentos");
    for (const QString& f : QDir(pastaScripts() + "/Esquema").entryList({"*.sql"}))
        QFile::copy(pastaScripts() + "/Esquema/" + f, pasta + "Esquema/" + f);
    // These two procedure files are copied one by one with an ASSERT, so a renamed or missing file
    // stops the test here and not later inside the update.
    for (const char* nome : {"sp_formatfloat", "sp_formatdate"}) {
        const QString real = pastaScripts() + QStringLiteral("/Procedimentos/%1.sql").arg(nome);
        const QString destino = pasta + QStringLiteral("Procedimentos/%1.sql").arg(nome);
        ASSERT_TRUE(QFile::copy(real, destino)) << real.toStdString();
    }
    QFile original(QDir(pastaScripts()).filePath("ReleasesFB.sql"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // Thirty days after the newest shipped section, so the added one is later than all the others
    // whatever the current release date is.
    const QDate nova = DataReleasePrograma().addDays(30);
    // The new section goes in front because the script runs from newest to oldest. It has the
    // script's own layout: the day in brackets, the statement, and a line with @ that ends it.
    copia.EscreveArquivo("scripts/ReleasesFB.sql", QStringLiteral("[%1]\nALTER TABLE emrMatriz ADD cdTesteNovo INTEGER;\n@\n\n")
                                                  .arg(nova.toString("dd/MM/yyyy")) +
                                                 QString::fromUtf8(original.readAll()));
    TConfigAtualizacaoBanco config;
    config.pastaScripts = pasta;
    // The target date has to be raised with the section; the date also has to end up in the
    // release row, as checked below.
    config.dataRelease = nova;
    config.nuRelease = "9.9.9.9";
    config.aplicaIntegradora = false;
    EXPECT_EQ(AtualizaBancoRelease(*con, config), TResultadoRelease::Atualizado);
    // The column name is compared in upper case because the catalog stores unquoted names that
    // way.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'EMRMATRIZ' AND RDB$FIELD_NAME = 'CDTESTENOVO'").toInt(), 1);
    EXPECT_EQ(valor("SELECT DataScript FROM emrRelease").toDate(), nova);
    EXPECT_EQ(valor("SELECT nuRelease FROM emrRelease").toString(), "9.9.9.9");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM emrCausa").toInt(), 42);  // older sections did not run again
}

// The release script's sections each carry a day of their own, newest first, and the program's
// release date is the newest: "Sobre" shows the day of the last update section.
TEST(ScriptRelease, SecoesEmOrdemDecrescenteEAMaisNovaEhADataDoPrograma) {
    QFile arquivo(QDir(pastaScripts()).filePath(QStringLiteral("ReleasesFB.sql")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
    const std::vector<TSecaoScript> secoes = ListaDatasScript(linhas, QStringLiteral("ReleasesFB.sql"));
    // Makes sure the parser found a real list of sections; with one or none the loop below would
    // compare nothing.
    ASSERT_GT(secoes.size(), 10u);
    EXPECT_EQ(secoes.front().data, DataReleasePrograma());
    // Strictly earlier, so two sections of the same day fail as well. The release row remembers
    // only a date, which could not tell them apart.
    for (size_t i = 1; i < secoes.size(); ++i) EXPECT_LT(secoes[i].data, secoes[i - 1].data) << secoes[i].cabecalho.toStdString();
}

// A database made before the worksheets were renumbered: the old titles, no columns, a second farm
// and two option rows of one farm. The pending section renumbers, writes the model farm's columns
// for every farm and keeps one option row per farm.
TEST_F(Esquema, FichasDeColetaChegamAoBancoDaVersaoAnterior) {
    // The day the old database is taken to have reached. The same day is written to the release
    // row and passed to the runner, so both agree on where to start.
    const QDate anterior(2026, 12, 16);
    // If the program's date were not later, no section would be pending and the checks after the
    // update would say nothing about it.
    ASSERT_GT(DataReleasePrograma(), anterior);
    con->Executa("DELETE FROM evdFormularioCampo");
    con->Executa("UPDATE evdFormulario SET stTitulo = 'Ficha antiga ' || cdFormulario");
    // With the constraint in place the second option row of farm 2 could not be inserted. The
    // update has to bring it back, which the last line checks.
    con->Executa("ALTER TABLE emrFormularioINI DROP CONSTRAINT UNQ_EMRFORMULARIOINI_EMPRESA");
    con->Executa("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (2, 'GRANJA 2')");
    con->Executa("INSERT INTO emrFormularioINI (cdFormularioINI, cdEmpresa, nuOpcaoQtdeLinhas) VALUES (5, 2, 8)");
    con->Executa("INSERT INTO emrFormularioINI (cdFormularioINI, cdEmpresa, nuOpcaoQtdeLinhas) VALUES (9, 2, 10)");
    con->Executa("UPDATE emrRelease SET DataScript = '16.12.2026'");
    // The returned date must be the program's own, so the run has to go through to the newest
    // section and not stop after the first pending one.
    EXPECT_EQ(AtualizaBancoPorScript(*con, QDir(pastaScripts()).filePath("ReleasesFB.sql"), "emrRelease", true, "DataScript",
                                     DataReleasePrograma(), anterior),
              DataReleasePrograma());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM evdFormulario WHERE stTitulo LIKE 'Ficha antiga%'").toInt(), 0);
    EXPECT_EQ(valor("SELECT stTitulo FROM evdFormulario WHERE cdFormulario = 12").toString(), "Ficha de Cio Coletivo");
    const int modelo = valor("SELECT COUNT(*) FROM evdFormularioCampo WHERE cdEmpresa = 0").toInt();
    // More than 29 means that all the worksheets can have a column and at least one has several.
    // The number for the model farm is then the measure for farm 2.
    EXPECT_GT(modelo, 29);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM evdFormularioCampo WHERE cdEmpresa = 2").toInt(), modelo);
    EXPECT_EQ(valor("SELECT COUNT(DISTINCT cdFormulario) FROM evdFormularioCampo WHERE cdEmpresa = 2").toInt(), 29);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM emrFormularioINI WHERE cdEmpresa = 2").toInt(), 1);
    // Of the rows with keys 5 and 9, the one with key 5 and its 8 lines has to survive.
    EXPECT_EQ(valor("SELECT nuOpcaoQtdeLinhas FROM emrFormularioINI WHERE cdEmpresa = 2").toInt(), 8) << "the oldest row stays";
    // The generator must have reached at least the surviving key, or the next generated key could
    // repeat it.
    EXPECT_GE(valor("SELECT GEN_ID(SEQ_EMRFORMULARIOINI, 0) FROM RDB$DATABASE").toInt(), 5);
    // Key 20 is free, so the refusal comes from the second row for farm 2.
    EXPECT_ANY_THROW(con->Executa("INSERT INTO emrFormularioINI (cdFormularioINI, cdEmpresa) VALUES (20, 2)"));
}

TEST_F(Esquema, GrupoDeContasDaFabricaChegaAoBancoDaVersaoAnterior) {
    // Same pattern as the test before: the seed row that the pending section brings is deleted,
    // the release row is set back to this day, and the runner starts from it.
    const QDate anterior(2027, 1, 16);
    ASSERT_GT(DataReleasePrograma(), anterior);
    con->Executa("DELETE FROM evdGrupoConta WHERE cdGrupoConta = 31");
    con->Executa("UPDATE emrRelease SET DataScript = '16.01.2027'");
    EXPECT_EQ(AtualizaBancoPorScript(*con, QDir(pastaScripts()).filePath("ReleasesFB.sql"), "emrRelease", true, "DataScript",
                                     DataReleasePrograma(), anterior),
              DataReleasePrograma());
    // Exactly one row with no operation letter: the section must write the group once and leave
    // that column NULL.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM evdGrupoConta WHERE cdGrupoConta = 31 AND flOperacao IS NULL").toInt(), 1);
    EXPECT_EQ(valor("SELECT nmGrupoConta FROM evdGrupoConta WHERE cdGrupoConta = 31").toString(), QStringLiteral("FÁBRICA DE RAÇÃO"));
}

// A database of the release before carries the movements' lot index beside the lot foreign key's own
// and three farrowing indexes nothing searches by: the pending section drops those four, and the
// foreign key, its index and the lot-and-phase index stay. A new database never has them.
TEST_F(Esquema, IndicesRepetidosSaemDoBancoDaVersaoAnterior) {
    const QStringList repetidos{"IX_EMRMOVANIMAIS_CDLOTE", "IX_EMRPARTO_CDLOTE", "IX_EMRPARTO_DTFIMPARTO", "IX_EMRPARTO_DTMEDIANASCIMENTO"};
    // An index name is unique in the database, so the count is 1 or 0.
    const auto existe = [&](const QString& indice) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'").arg(indice)).toInt() == 1;
    };
    // Besides checking the new database, this makes sure that the CREATE INDEX statements below do
    // not meet an existing name.
    for (const QString& i : repetidos) EXPECT_FALSE(existe(i)) << i.toStdString();
    const QDate anterior(2027, 4, 10);
    ASSERT_GT(DataReleasePrograma(), anterior);
    con->Executa("CREATE INDEX IX_EMRMOVANIMAIS_CDLOTE ON emrMovAnimais (cdLote)");
    con->Executa("CREATE INDEX IX_EMRPARTO_CDLOTE ON emrParto (cdLote)");
    con->Executa("CREATE INDEX IX_EMRPARTO_DTFIMPARTO ON emrParto (dtFimParto)");
    con->Executa("CREATE INDEX IX_EMRPARTO_DTMEDIANASCIMENTO ON emrParto (dtMediaNascimento)");
    con->Executa("UPDATE emrRelease SET DataScript = '10.04.2027'");
    // Without this check the final one could pass for indexes that were never there.
    for (const QString& i : repetidos) ASSERT_TRUE(existe(i)) << i.toStdString();
    EXPECT_EQ(AtualizaBancoPorScript(*con, QDir(pastaScripts()).filePath("ReleasesFB.sql"), "emrRelease", true, "DataScript",
                                     DataReleasePrograma(), anterior),
              DataReleasePrograma());
    for (const QString& i : repetidos) EXPECT_FALSE(existe(i)) << i.toStdString();
    // Firebird names the index behind a named constraint after the constraint, so the foreign key
    // can be found in the index table too.
    EXPECT_TRUE(existe("FK_EMRMOVANIMAIS_CDLOTE"));
    EXPECT_TRUE(existe("IX_EMRMOVANIMAIS_LOTEFASE"));
    // the foreign key still refuses a lot that does not exist
    EXPECT_ANY_THROW(con->Executa("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdFase, flTipo, dtMovimentacao, qtAnimais, cdLote) "
                                  "VALUES (1, 0, 3, 'E', '01.02.2026', 5, 987654)"));
}

// The farrowings and weanings are looked up by sow and cycle: a database of the release before has their
// indexes on the sow alone, which the pending section replaces with ones on sow and cycle; a new database
// has those.
TEST_F(Esquema, PartosEDesmamesIndexadosPorMatrizECicloNoBancoDaVersaoAnterior) {
    // Returns the columns of an index in key order, joined by commas. The ORDER BY matters, since
    // sow then cycle is a different index from cycle then sow. An index that does not exist gives
    // an empty string.
    const auto segmentos = [&](const QString& indice) {
        QStringList campos;
        QSqlQuery q = con->Executa(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = '%1' "
                                                  "ORDER BY RDB$FIELD_POSITION").arg(indice));
        while (q.next()) campos << q.value(0).toString();
        return campos.join(QLatin1Char(','));
    };
    // The final state in one place: the index on both columns exists, and the one on the sow alone
    // is gone. It runs on the new database and again after the update, so both ways must lead to
    // the same schema.
    const auto confere = [&] {
        for (const char* tabela : {"EMRPARTO", "EMRDESMAME"}) {
            EXPECT_EQ(segmentos(QStringLiteral("IX_%1_MATRIZCICLO").arg(QLatin1String(tabela))), QStringLiteral("CDMATRIZ,CICLO")) << tabela;
            EXPECT_EQ(segmentos(QStringLiteral("IX_%1_CDMATRIZ").arg(QLatin1String(tabela))), QString()) << tabela;
        }
    };
    confere();
    const QDate anterior(2027, 4, 11);
    ASSERT_GT(DataReleasePrograma(), anterior);
    // Rebuilds the earlier layout by hand for both tables; the release row below is set to the
    // matching day so that the section is pending.
    con->Executa("DROP INDEX IX_EMRPARTO_MATRIZCICLO");
    con->Executa("CREATE INDEX IX_EMRPARTO_CDMATRIZ ON emrParto (cdMatriz)");
    con->Executa("DROP INDEX IX_EMRDESMAME_MATRIZCICLO");
    con->Executa("CREATE INDEX IX_EMRDESMAME_CDMATRIZ ON emrDesmame (cdMatriz)");
    con->Executa("UPDATE emrRelease SET DataScript = '11.04.2027'");
    EXPECT_EQ(AtualizaBancoPorScript(*con, QDir(pastaScripts()).filePath("ReleasesFB.sql"), "emrRelease", true, "DataScript",
                                     DataReleasePrograma(), anterior),
              DataReleasePrograma());
    confere();
}

// Follows one sow through entry, service, farrowing, deaths and weaning, and reads the summary
// tables that the triggers keep. Nothing here writes to those tables directly. The second half
// removes events in turn, since a deletion has to recalculate the summary as an insertion does.
TEST_F(Esquema, ResumosDaMatrizAcompanhamOsEventos) {
    con->Executa("INSERT INTO emrRaca (cdRaca, nmRaca) VALUES (1, 'LANDRACE')");
    con->Executa("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, cdRaca, Id1, dtEntrada, flSituacao) VALUES (10, 0, 1, 'M10', '01.01.2026', 'A')");
    // The summary row exists as soon as the sow does, with E for the entry as her last operation.
    EXPECT_EQ(valor("SELECT flUltimaOperacao FROM econResumoMatriz WHERE cdMatriz = 10").toString(), "E");
    con->Executa("INSERT INTO emrCobertura (cdCobertura, cdEmpresa, cdMatriz, Ciclo, dtCobertura, flMaeDeLeite) VALUES (100, 0, 10, 1, '01.02.2026', 'N')");
    // The farrowing runs past midnight, from 22:30 to 01:05 on the following day, so the duration
    // must come from dates and hours together: 1:30 + 1:05 = 2:35.
    con->Executa("INSERT INTO emrParto (cdParto, cdEmpresa, cdMatriz, cdCobertura, Ciclo, dtInicioParto, dtFimParto, horaInicioParto, horaFimParto, nuVivo) "
                 "VALUES (200, 0, 10, 100, 1, '26.05.2026', '27.05.2026', '30.12.1899 22:30:00', '30.12.1899 01:05:00', 12)");
    // Deaths are negative quantities that point to the farrowing through cdRelacionado. The two
    // rows add up to -2 - 1 = -3 for farrowing 200.
    con->Executa("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdFase, flTipo, dtMovimentacao, qtAnimais, cdRelacionado) VALUES (1, 0, 2, 'O', '28.05.2026', -2, 200)");
    con->Executa("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdFase, flTipo, dtMovimentacao, qtAnimais, cdRelacionado) VALUES (2, 0, 2, 'O', '29.05.2026', -1, 200)");
    // Only this first weaning is marked as partial. The 5 piglets of the second one must not enter
    // the partial summary, whose count stays at 4.
    con->Executa("INSERT INTO emrDesmame (cdDesmame, cdEmpresa, cdMatriz, cdCobertura, dtDesmame, nuDesmamado, PesoLeitegada, flDesmameParcial) "
                 "VALUES (300, 0, 10, 100, '16.06.2026', 4, 24, 'S')");
    con->Executa("INSERT INTO emrDesmame (cdDesmame, cdEmpresa, cdMatriz, cdCobertura, dtDesmame, nuDesmamado, PesoLeitegada, flDesmameParcial) "
                 "VALUES (301, 0, 10, 100, '20.06.2026', 5, 30, 'N')");

    QSqlQuery r = con->Executa("SELECT cdUltimaCobertura, cdUltimoParto, CICLOULTIMACOBERTURA, CicloPrimeiraCobertura, "
                               "flUltimaOperacao, DataUltimaOperacao, DATAULTIMACOBERTURA, DATAULTIMODESMAME FROM econResumoMatriz WHERE cdMatriz = 10");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toInt(), 100);
    EXPECT_EQ(r.value(1).toInt(), 200);
    EXPECT_EQ(r.value(2).toInt(), 1);
    EXPECT_EQ(r.value(3).toInt(), 1);
    // The farrowing came before the weanings, so the last operation is D, with the day of the
    // second weaning.
    EXPECT_EQ(r.value(4).toString(), "D");
    EXPECT_EQ(r.value(5).toDate(), QDate(2026, 6, 20));
    EXPECT_EQ(r.value(6).toDate(), QDate(2026, 2, 1));
    EXPECT_EQ(r.value(7).toDate(), QDate(2026, 6, 20));
    EXPECT_EQ(valor("SELECT Mortes FROM ECONMORTESPARTOS WHERE cdParto = 200").toInt(), -3);
    EXPECT_EQ(valor("SELECT nuDesmamado FROM ECONDESMAMESPARCIAIS WHERE cdCobertura = 100").toInt(), 4);
    // 21 days from the day the farrowing began to the partial weaning; counted from the day it
    // ended the result would be 20.
    EXPECT_DOUBLE_EQ(valor("SELECT IdadeMediaDesmame FROM ECONDESMAMESPARCIAIS WHERE cdCobertura = 100").toDouble(), 21);
    EXPECT_EQ(valor("SELECT Duracao FROM emrParto WHERE cdParto = 200").toString().trimmed(), "2:35");

    // A death the same day as the weaning comes after it; removing events moves the summary back.
    con->Executa("INSERT INTO emrOcorrencia (cdOcorrencia, cdEmpresa, cdTipoOcorrencia, cdMatriz, dtOcorrencia, flAnimal) VALUES (1, 0, 1, 10, '20.06.2026', 'M')");
    EXPECT_EQ(valor("SELECT flUltimaOperacao FROM econResumoMatriz WHERE cdMatriz = 10").toString(), "1");
    con->Executa("DELETE FROM emrOcorrencia");
    // Taking away the movement of -2 leaves -1 in the deaths summary checked below.
    con->Executa("DELETE FROM emrMovAnimais WHERE cdMovAnimais = 1");
    con->Executa("DELETE FROM emrDesmame");
    // With the occurrence and both weanings gone, the farrowing is the latest event again.
    EXPECT_EQ(valor("SELECT flUltimaOperacao FROM econResumoMatriz WHERE cdMatriz = 10").toString(), "P");
    EXPECT_EQ(valor("SELECT Mortes FROM ECONMORTESPARTOS WHERE cdParto = 200").toInt(), -1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ECONDESMAMESPARCIAIS").toInt(), 0);

    // With the consolidation triggers off the summaries wait; switching them on rebuilds them.
    con->Executa("EXECUTE PROCEDURE SP_CONTROLA_TRIGGER_CONSOLIDADA('N')");
    con->Executa("INSERT INTO emrCobertura (cdCobertura, cdEmpresa, cdMatriz, Ciclo, dtCobertura, flMaeDeLeite) VALUES (101, 0, 10, 2, '01.07.2026', 'N')");
    // The new service was written while the triggers were off, so the summary still names 100. It
    // changes to 101 only when they are switched on, with no further event.
    EXPECT_EQ(valor("SELECT cdUltimaCobertura FROM econResumoMatriz WHERE cdMatriz = 10").toInt(), 100);
    con->Executa("EXECUTE PROCEDURE SP_CONTROLA_TRIGGER_CONSOLIDADA('S')");
    EXPECT_EQ(valor("SELECT cdUltimaCobertura FROM econResumoMatriz WHERE cdMatriz = 10").toInt(), 101);
    // Deleted from the dependent rows upwards: the farrowing names the service, and both name the
    // sow.
    con->Executa("DELETE FROM emrParto");
    con->Executa("DELETE FROM emrCobertura");
    con->Executa("DELETE FROM emrMatriz WHERE cdMatriz = 10");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM econResumoMatriz").toInt(), 0);
}

TEST_F(Esquema, CadastroEmUsoNaoPodeSerExcluidoEGuidEhPreenchido) {
    con->Executa("INSERT INTO emrRaca (cdRaca, nmRaca) VALUES (1, 'LANDRACE')");
    con->Executa("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, cdRaca, Id1, flSituacao) VALUES (10, 0, 1, 'M10', 'A')");
    // The sow inserted above refers to this breed, so the engine has to refuse the deletion, and
    // the refusal must arrive as the database error type.
    EXPECT_THROW(con->Executa("DELETE FROM emrRaca WHERE cdRaca = 1"), EvdErroBanco);
    // 38 characters are the braced form of a GUID: 32 hexadecimal digits, 4 hyphens and 2 braces.
    // Neither insert names the column, so the database filled it.
    EXPECT_EQ(valor("SELECT CHAR_LENGTH(GUID) FROM emrMatriz WHERE cdMatriz = 10").toInt(), 38);
    // Compared with the GUID of the breed to show that the value is generated for each row and is
    // not one fixed default.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM emrMatriz WHERE GUID IS NOT NULL AND GUID <> (SELECT GUID FROM emrRaca)").toInt(), 1);
    // Tables keyed by the database fill the key themselves.
    con->Executa("INSERT INTO emrGrupoFichaMatriz (cdMatriz, cdEmpresa, Matriz, Ordem) VALUES (10, 0, 'M10', 9999999)");
    // The insert gives no key, so a value above 0 can only come from the database. The same goes
    // for the vaccine row below.
    EXPECT_GT(valor("SELECT IDREGISTRO FROM emrGrupoFichaMatriz").toInt(), 0);
    con->Executa("INSERT INTO emrLancamentoVacinaAnimal (cdMatriz, qtVacina) VALUES (10, 1)");
    EXPECT_GT(valor("SELECT cdLancametoVacinaAnimal FROM emrLancamentoVacinaAnimal").toInt(), 0);
}

TEST_F(Esquema, NovoUsuarioTemAtivoPorPadraoEFuncionarioDaFabricaEhOCadastroGeral) {
    // flAtivo is left out on purpose, as its default is what is being checked.
    con->Executa("INSERT INTO evdUsuario (cdUsuario, nmUsuario) VALUES (5, 'JOAO')");
    EXPECT_EQ(valor("SELECT flAtivo FROM evdUsuario WHERE cdUsuario = 5").toString(), "S");
    con->Executa("INSERT INTO emrFuncionario (cdFuncionario, cdEmpresa, nmFuncionario, flAtivo) VALUES (1, 0, 'ANA', 'N')");
    EXPECT_EQ(valor("SELECT flSituacao FROM efabFuncionario WHERE cdFuncionario = 1").toString(), "I");
}

namespace {

// A database from before the December section: no task switch, one-letter sale classes, and
// declassifications whose entry row went to the origin lot (phase 0 on a farm ending at the
// nursery, finishing on a segregated-weaning farm), beside rows that were right.
class SecaoDesclassificacao : public Esquema {
protected:
    void SetUp() override {
        // The base SetUp has to run first, because it makes the copy and opens con.
        Esquema::SetUp();
        con->ExecutaComando(QStringLiteral("ALTER TABLE emrPlanilhaTrabalho DROP flMostrar"));
        // Dropped and added again, as Firebird does not shorten a VARCHAR in place. The values in
        // it are lost, which does not matter before any movement is inserted.
        con->ExecutaComando(QStringLiteral("ALTER TABLE emrMovAnimais DROP flTipoVendaMult"));
        con->ExecutaComando(QStringLiteral("ALTER TABLE emrMovAnimais ADD flTipoVendaMult VARCHAR(1)"));
        con->ExecutaComando(QStringLiteral("INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao) VALUES (10, 0, 'L10', '4')"));
        con->ExecutaComando(QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdFase) VALUES (1, 0, 4)"));
        // key, pair, lot, other lot, phase, related, quantity, kind
        const char* linhas[] = {
            "9, NULL, 10, NULL, 4, NULL, 20, 'C'",                                  // purchase
            "1, NULL, 10, -2000, 4, 7, -5, 'F'", "2, 1, 10, -2000, 0, 4, 5, 'F'",  // declassified into phase 0
            "3, NULL, 10, -2000, 4, 7, -3, 'F'", "4, 3, 10, -2000, 6, 4, 3, 'F'",  // declassified into finishing
            "5, NULL, 10, -2000, 4, 7, -2, 'F'", "6, 5, -2000, 10, 7, 4, 2, 'F'",  // written right
            "7, NULL, 10, NULL, 4, 6, -4, 'F'", "8, 7, 10, NULL, 6, 4, 4, 'F'",    // a phase transfer
        };
        // Each text supplies the first eight columns in the order of the INSERT; the farm and the
        // date are the same for all rows. A pair has to follow its first row, whose key it names.
        for (const char* l : linhas)
            con->ExecutaComando(QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdMovAnimais2, cdLote, cdLote2, cdFase, "
                                               "cdRelacionado, qtAnimais, flTipo, cdEmpresa, dtMovimentacao) VALUES (%1, 0, '2025-03-10')")
                                    .arg(QLatin1String(l)));
        // Sets the database back before the section under test. Later sections are then pending
        // too, and they run on a schema that already has their results, so they have to tolerate
        // that.
        con->ExecutaComando(QStringLiteral("UPDATE emrRelease SET DataScript = '2026-12-05'"));
    }
    // Runs the release update with the shipped scripts. Atualizado, not JaAtualizado, shows that
    // pending sections were applied, and the callback keeps an error text so that a failure shows
    // the engine's reason.
    void atualiza() {
        TConfigAtualizacaoBanco config;
        config.pastaScripts = pastaScripts();
        config.dataRelease = DataReleasePrograma();
        config.aplicaIntegradora = false;
        QString erro;
        TRetornoAtualizacao retorno;
        retorno.erro = [&erro](const QString& t) { erro = t; };
        EXPECT_EQ(AtualizaBancoRelease(*con, config, retorno), TResultadoRelease::Atualizado);
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    }
    // Every movement row as text, in key order.
    QStringList movimentos() {
        // Bars separate the columns and NULL is written out, so it differs from an empty text. The
        // GUID is included, so a row deleted and inserted again would not pass as unchanged.
        QStringList l;
        QSqlQuery q = con->Executa(QStringLiteral("SELECT cdMovAnimais, cdMovAnimais2, cdLote, cdLote2, cdFase, cdRelacionado, qtAnimais, "
                                                  "flTipo, cdEmpresa, dtMovimentacao, GUID FROM emrMovAnimais ORDER BY cdMovAnimais"));
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i) c << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
};

TEST_F(SecaoDesclassificacao, EntradasForaDoLoteDesclassificadoMudamComRegistroEONadaMais) {
    // Taken before the update and then edited only where a change is due, so the comparison covers
    // the untouched rows and columns as well.
    QStringList esperado = movimentos();
    atualiza();
    // the two misplaced entries now sit in the declassified lot and phase, naming the origin lot
    for (int i : {1, 3}) {
        // The rows are in key order from 1 to 9, so index 1 is key 2 and index 3 is key 4.
        // Positions 2, 3 and 4 are the lot, the other lot and the phase.
        QStringList c = esperado[i].split(QLatin1Char('|'));
        c[2] = QStringLiteral("-2000");
        c[3] = QStringLiteral("10");
        c[4] = QStringLiteral("7");
        esperado[i] = c.join(QLatin1Char('|'));
    }
    EXPECT_EQ(movimentos(), esperado);
    // What is left in lot 10 is 20 - 5 - 3 - 2 - 4 + 4 = 10. Before the correction it was 18, as
    // the two entries of 5 and 3 were still in it.
    EXPECT_EQ(valor("SELECT SUM(qtAnimais) FROM emrMovAnimais WHERE cdLote = 10").toInt(), 10);
    // The declassified lot now has 5 + 3 + 2 = 10, which with the 10 above makes the 20 head
    // purchased.
    EXPECT_EQ(valor("SELECT SUM(qtAnimais) FROM emrMovAnimais WHERE cdLote = -2000 AND cdFase = 7").toInt(), 10);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM emrMovAnimais WHERE cdLote = 10 AND cdFase = 0").toInt(), 0);
    // each correction logged with its row and what it was
    QSqlQuery q = con->Executa(QStringLiteral("SELECT ValorPK, nmTabela, flOperacao, deInfo FROM evdLog WHERE nmForm = 'ReleasesFB' ORDER BY ValorPK"));
    QStringList log;
    while (q.next()) log << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString();
    // Only the two corrected rows are logged. Key 6, written right, and key 8, a phase transfer,
    // must not appear.
    EXPECT_EQ(log, QStringList({"2 emrMovAnimais A", "4 emrMovAnimais A"}));
    // The log keeps the lot and phase from before the change, which for key 4 were 10 and 6.
    EXPECT_TRUE(valor("SELECT deInfo FROM evdLog WHERE ValorPK = '4' AND nmForm = 'ReleasesFB'").toString().contains("lote 10 fase 6"));

    // the columns: the task switch defaults to shown, a sale class of two letters fits
    con->ExecutaComando(QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdFase) VALUES (2, 0, 4)"));
    EXPECT_EQ(valor("SELECT flMostrar FROM emrPlanilhaTrabalho WHERE cdPlanilhaTrabalho = 2").toString(), "S");
    // Two letters would not fit the one-letter column that SetUp created, so this statement works
    // only if the section widened it.
    con->ExecutaComando(QStringLiteral("UPDATE emrMovAnimais SET flTipoVendaMult = 'LE' WHERE cdMovAnimais = 9"));
    EXPECT_EQ(valor("SELECT flTipoVendaMult FROM emrMovAnimais WHERE cdMovAnimais = 9").toString(), "LE");

    // run again from the same date: nothing left to correct, nothing logged twice
    con->ExecutaComando(QStringLiteral("UPDATE emrMovAnimais SET flTipoVendaMult = NULL WHERE cdMovAnimais = 9"));
    // A second snapshot, taken after the corrections, is the reference for the repeated run.
    const QStringList depois = movimentos();
    con->ExecutaComando(QStringLiteral("UPDATE emrRelease SET DataScript = '2026-12-05'"));
    atualiza();
    EXPECT_EQ(movimentos(), depois);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM evdLog WHERE nmForm = 'ReleasesFB'").toInt(), 2);
}

}  // namespace

namespace {

// A database from before the lot-history constraint, holding the duplicates two users saving
// at once left: the same farm, lot and phase twice or three times, the same lot twice without
// a phase, beside rows that differ only in farm or phase.
class SecaoHistoricoLoteDuplicado : public Esquema {
protected:
    void SetUp() override {
        Esquema::SetUp();
        // The duplicates below can only be inserted without this constraint, and the update has to
        // create it again.
        con->ExecutaComando(QStringLiteral("ALTER TABLE emrHistoricoLote DROP CONSTRAINT UNQ_EMRHISTORICOLOTE_LOTEFASE"));
        for (const char* l : {"10, 0, 'L10', 'A'", "11, 0, 'L11', 'A'"})
            con->ExecutaComando(QStringLiteral("INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao) VALUES (%1)").arg(QLatin1String(l)));
        // key, farm, lot, phase, entry, exit
        const char* linhas[] = {
            "5, 0, 10, 4, '2025-03-02', NULL",         "2, 0, 10, 4, '2025-03-01', NULL",  // the same lot and phase three times:
            "8, 0, 10, 4, '2025-03-03', '2025-04-01'",                                    // key 2 is the oldest
            "3, 0, 10, 5, '2025-04-01', NULL",                                            // another phase
            "4, 0, 11, 4, '2025-03-01', NULL",         "9, 0, 11, 4, '2025-03-01', NULL",  // another lot, twice
            "6, 1, 10, 4, '2025-03-01', NULL",                                            // another farm
            "7, 0, 10, NULL, '2025-03-01', NULL",      "1, 0, 10, NULL, '2025-03-01', NULL",  // no phase twice: the unique
                                                                                            // key takes them as one
        };
        // The rows are inserted out of key order, so the section cannot rely on insertion order to
        // find the oldest one.
        for (const char* l : linhas)
            con->ExecutaComando(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada, dtSaida) "
                                               "VALUES (%1)")
                                    .arg(QLatin1String(l)));
        // only the section that adds the constraint is pending
        con->ExecutaComando(QStringLiteral("UPDATE emrRelease SET DataScript = '2026-12-11'"));
    }
    void atualiza() {
        TConfigAtualizacaoBanco config;
        config.pastaScripts = pastaScripts();
        config.dataRelease = DataReleasePrograma();
        config.aplicaIntegradora = false;
        QString erro;
        TRetornoAtualizacao retorno;
        retorno.erro = [&erro](const QString& t) { erro = t; };
        // The constraint can be created only after the repetitions are gone. A wrong order in the
        // section would therefore show here, as an error or a different result.
        EXPECT_EQ(AtualizaBancoRelease(*con, config, retorno), TResultadoRelease::Atualizado);
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    }
    // Returns any query as text, one string for each row, with bars between the columns and NULL
    // written out. Both snapshots below are built on it.
    QStringList linhas(const QString& sql) {
        QStringList l;
        QSqlQuery q = con->Executa(sql);
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i) c << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    // The GUID shows that the row kept is the original one, and the key order makes the two lists
    // comparable line by line.
    QStringList historico() {
        return linhas(QStringLiteral("SELECT cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada, dtSaida, GUID FROM emrHistoricoLote "
                                     "ORDER BY cdHistoricoLote"));
    }
    // The row count of every table but the history and the release.
    QStringList contagens() {
        // The tables come from the catalog, so a new table is covered without a change here. The
        // name is quoted because it is already in its stored form.
        QStringList r;
        for (const QString& t : linhas(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                                        "AND RDB$VIEW_BLR IS NULL AND RDB$RELATION_NAME NOT IN ('EMRHISTORICOLOTE', 'EMRRELEASE') "
                                                        "ORDER BY 1")))
            r << t + QLatin1Char('=') + valor(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t)).toString();
        return r;
    }
};

TEST_F(SecaoHistoricoLoteDuplicado, SoAsRepeticoesSaemEAConstraintVolta) {
    const QStringList antes = historico();
    // The log table is among those counted, so the removal must not write log rows either.
    const QStringList outrasTabelas = contagens();
    ASSERT_EQ(antes.size(), 9);
    atualiza();

    // the oldest row of each farm, lot and phase stays as it was; its repetitions go
    QStringList esperado;
    // Key 2 stays for lot 10 in phase 4 and replaces 5 and 8; key 4 replaces 9 for lot 11; key 1
    // replaces 7 where the phase is NULL. Keys 3 and 6 differ in phase or farm and stay, so 1, 2,
    // 3, 4 and 6 remain.
    for (const QString& l : antes)
        if (!QStringList{"5", "7", "8", "9"}.contains(l.section(QLatin1Char('|'), 0, 0))) esperado << l;
    EXPECT_EQ(historico(), esperado);
    EXPECT_EQ(contagens(), outrasTabelas);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'UNQ_EMRHISTORICOLOTE_LOTEFASE'").toInt(), 1);
    // Key 20 is unused, so the refusal comes from the repeated farm, lot and phase and proves that
    // the constraint works as well as exists.
    EXPECT_THROW(con->ExecutaComando(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada) "
                                                    "VALUES (20, 0, 10, 4, '2025-05-01')")),
                 EvdErro);

    // run again from the same date: nothing left to remove
    con->ExecutaComando(QStringLiteral("UPDATE emrRelease SET DataScript = '2026-12-11'"));
    // This time the constraint is already there and no duplicate is left, so the section must run
    // through without an error and change nothing.
    atualiza();
    EXPECT_EQ(historico(), esperado);
    EXPECT_EQ(contagens(), outrasTabelas);
}

}  // namespace
