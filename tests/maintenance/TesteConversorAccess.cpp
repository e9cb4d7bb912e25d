// The start-time conversion of an Access installation to Firebird. One full conversion (every
// listed table, the seed rows and one more row in each, references to parents included) runs once
// for the program and its result is read by several cases; the other cases convert the smallest
// file that still holds them (empty tables are not copied by isql), on an empty target copied
// from the farm database template.
#include "core/app/Email.h"
#include "core/db/MetodosBanco.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "core/util/Pastas.h"
#include "core/util/SistemaIni.h"
#include "maintenance/ConversorAccessFirebird.h"
#include "maintenance/Manutencao.h"
#include "maintenance/conversao/ConversaoFirebirdController.h"
#include "maintenance/conversao/LeitorAccessProcesso.h"
#include "maintenance/conversao/ScriptsConversao.h"
#include "programs/ProgramaTeste.h"
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"
#include "support/NomeCaso.h"
#include "support/ParLocal.h"
#include "conversao/ArquivoJetTeste.h"
#include "conversao/TabelasAccessTeste.h"
#include "ui/controls/TvdBitBtn.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

// The Access file of these tests: the listed tables of the edition, laid out as the schema lays
// them out, in the order the schema's foreign keys give, with the seed rows of the farm database
// and (for the full file) one more row made here whose references point at rows of its parents.
namespace {
// A column as the generated Access file will declare it, derived from the Firebird schema. The
// length takes part only when ValorNovo makes a text key; for columns that are not text it holds
// whatever length the catalog gives and is not used.
struct TColunaModelo {
    TCampoAccess campo;
    int tamanho = 0;
};

// Reads the whole result into memory, one list of values per row in the order of the SELECT, so
// callers can run further queries while they go through it. A query without rows gives an empty
// list, so calling first() on the result is only valid for queries such as COUNT(*) that return a
// row, or after a test for emptiness.
QList<QList<QVariant>> Linhas(TvdConnection& c, const QString& sql) {
    TvdQuery q(&c);
    q.SQL() << sql;
    q.Open();
    QList<QList<QVariant>> linhas;
    for (int r = 0; r < q.RecordCount(); ++r) {
        QList<QVariant> l;
        for (int i = 0; i < q.FieldCount(); ++i) l << q.Valor(r, i);
        linhas << l;
    }
    return linhas;
}

// Builds the column list from Firebird's system tables. The table name goes in as capitals because
// unquoted names are stored that way, and an unknown table simply gives an empty list. Computed
// columns are left out since they cannot receive inserted values, and the order is the one
// declared in the table, which the rows built in MontaOrigem then follow position by position.
QList<TColunaModelo> Colunas(TvdConnection& c, const QString& tabela) {
    QList<TColunaModelo> colunas;
    const auto linhas = Linhas(c, QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SCALE, 0), "
                                                 "COALESCE(F.RDB$FIELD_SUB_TYPE, 0), "
                                                 "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) "
                                                 "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                                 "WHERE RF.RDB$RELATION_NAME = '%1' AND F.RDB$COMPUTED_BLR IS NULL "
                                                 "ORDER BY RF.RDB$FIELD_POSITION")
                                      .arg(tabela.toUpper()));
    for (const auto& l : linhas) {
        TColunaModelo m;
        m.campo.nome = l[0].toString();
        const int tipo = l[1].toInt();
        const int escala = l[2].toInt();
        switch (tipo) {
        case 7:
        case 8:
        // Firebird keeps NUMERIC and DECIMAL values as integers with a negative scale: 12.50 in a
        // NUMERIC(9,2) is stored as 1250 with scale -2. Such a column must become Duplo or its
        // decimals would be lost; with scale 0 it is a true integer.
        case 16: m.campo.tipo = escala < 0 ? TTipoCampoJet::Duplo : TTipoCampoJet::InteiroLongo; break;
        case 10:
        case 27: m.campo.tipo = TTipoCampoJet::Duplo; break;
        case 12:
        case 13:
        case 35: m.campo.tipo = TTipoCampoJet::DataHora; break;
        // A blob of sub-type 1 is text and becomes Memo; any other sub-type is carried as raw
        // bytes.
        case 261: m.campo.tipo = l[3].toInt() == 1 ? TTipoCampoJet::Memo : TTipoCampoJet::OLE; break;
        default: m.campo.tipo = TTipoCampoJet::Texto; break;
        }
        m.tamanho = l[4].toInt();
        colunas << m;
    }
    return colunas;
}

// Column -> (parent table, parent column) of the table's foreign keys.
QMap<QString, QPair<QString, QString>> ChavesEstrangeiras(TvdConnection& c, const QString& tabela) {
    // The second join on the index segments pairs columns by position, so in a key of two columns
    // the first one points at the parent's first key column and the second at its second. The map
    // holds one entry per column: when a column belongs to two foreign keys, the one read last
    // replaces the other.
    QMap<QString, QPair<QString, QString>> fks;
    for (const auto& l : Linhas(c, QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME), TRIM(RC2.RDB$RELATION_NAME), TRIM(S2.RDB$FIELD_NAME) "
                                                  "FROM RDB$RELATION_CONSTRAINTS RC "
                                                  "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
                                                  "JOIN RDB$RELATION_CONSTRAINTS RC2 ON RC2.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                                                  "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                                                  "JOIN RDB$INDEX_SEGMENTS S2 ON S2.RDB$INDEX_NAME = RC2.RDB$INDEX_NAME "
                                                  "AND S2.RDB$FIELD_POSITION = S.RDB$FIELD_POSITION "
                                                  "WHERE RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND RC.RDB$RELATION_NAME = '%1'")
                                       .arg(tabela.toUpper())))
        fks.insert(l[0].toString().toUpper(), {l[1].toString(), l[2].toString()});
    return fks;
}

// Gives every column of the primary key, in capitals, so a composite key yields several names. A
// table without a primary key gives an empty set, and MontaOrigem then treats none of its columns
// as a key.
QSet<QString> ChavePrimaria(TvdConnection& c, const QString& tabela) {
    QSet<QString> pk;
    for (const auto& l : Linhas(c, QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                                                  "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                                                  "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND RC.RDB$RELATION_NAME = '%1'")
                                       .arg(tabela.toUpper())))
        pk.insert(l[0].toString().toUpper());
    return pk;
}

// Turns a value read from Firebird into the type the Access column declares. Null of any type
// becomes an invalid QVariant, which is how an empty field is written in these rows. Access has a
// single date and time type, so Firebird's separate DATE and TIME values have to be widened to a
// QDateTime here.
QVariant ValorAccess(const TCampoAccess& campo, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (campo.tipo) {
    case TTipoCampoJet::DataHora:
        if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
        // 30 December 1899 is day zero of Access dates, the date it gives a value that holds only
        // a time: 07:30 becomes 1899-12-30 07:30.
        if (v.typeId() == QMetaType::QTime) return QDateTime(QDate(1899, 12, 30), v.toTime());
        return v.toDateTime();
    case TTipoCampoJet::InteiroLongo: return v.toLongLong();
    case TTipoCampoJet::Duplo: return v.toDouble();
    case TTipoCampoJet::OLE: return v.toByteArray();
    default: return v.toString();
    }
}

// Makes a value for a column that refers to no parent. The number n is the table's position in the
// list, so with n = 12 an integer key is 900012 and a text key is "K12"; a column of length 2 gets
// "K1". Non-key columns get a fixed value of the right type. Dates, blobs and memos ignore the key
// flag.
QVariant ValorNovo(const TColunaModelo& c, int n, bool chave) {
    switch (c.campo.tipo) {
    case TTipoCampoJet::InteiroLongo: return qint64(chave ? 900000 + n : 1);
    case TTipoCampoJet::Duplo: return chave ? double(900000 + n) : 1.5;
    case TTipoCampoJet::DataHora: return QDateTime(QDate(2024, 3, 15), QTime(0, 0));
    case TTipoCampoJet::OLE: return QByteArray("\x01\x02", 2);
    case TTipoCampoJet::Memo: return QStringLiteral("Observação");
    // The length is raised to at least 1 so that a column with no recorded length still gets one
    // character instead of an empty key.
    default: return chave ? QStringLiteral("K%1").arg(n).left(qMax(1, c.tamanho)) : QStringLiteral("S");
    }
}

// What the file holds: the full file, or the smallest a conversion and a login after it take (every
// listed table, rows only in the model farm and a farm, the users and the configuration).
enum class TConteudo { Completo, Minimo };

struct TOrigemTeste {
    QList<TTabelaAccess> tabelas;  // in the order the schema's keys give
};

// Goes through the listed tables in key order. For each one it takes the columns from the schema,
// copies the model's rows when the content asks for them, and for the full file adds one made row.
// Finished tables are kept by target name, so a later table can take its reference from the row
// its parent has just received.
TOrigemTeste MontaOrigem(int edicao, TvdConnection& modelo, TConteudo conteudo) {
    TConversaoFirebirdController controller;
    TTabelasImportacao lista;
    controller.CarregaTabelas(edicao, lista);
    // The order has to be settled before any row is made: a parent's row can be looked up only if
    // the parent was built in an earlier turn of the loop below.
    TConversaoFirebirdController::OrdenaPorChaves(lista, TConversaoFirebirdController::ChavesEstrangeiras(modelo));
    // Position of each listed table by its target name in capitals, used further down to tell
    // whether a parent was built before the table that refers to it.
    QMap<QString, int> posicao;
    for (int i = 0; i < lista.Count(); ++i)
        posicao.insert(TConversaoFirebirdController::NomeTabelaDestino(lista.Item(i).nome).toUpper(), i);
    static const QSet<QString> minimas{QStringLiteral("EMREMPRESA"), QStringLiteral("EVDUSUARIO"), QStringLiteral("EMRCONFIG")};
    QMap<QString, TTabelaAccess> feitas;
    TOrigemTeste origem;
    for (int i = 0; i < lista.Count(); ++i) {
        const QString nome = lista.Item(i).nome;
        const QString destino = TConversaoFirebirdController::NomeTabelaDestino(nome);
        const QList<TColunaModelo> colunas = Colunas(modelo, destino);
        TTabelaAccess t;
        t.nome = nome;
        QStringList nomes;
        for (const TColunaModelo& c : colunas) {
            t.campos << c.campo;
            nomes << c.campo.nome;
        }
        if (conteudo != TConteudo::Minimo || minimas.contains(destino.toUpper())) {
            // The columns are named in the SELECT in the order of the list, so value k of a row
            // belongs to column k. A plain SELECT * would also bring the computed columns and
            // shift the values.
            for (const auto& l : Linhas(modelo, QStringLiteral("SELECT %1 FROM %2").arg(nomes.join(", "), destino))) {
                TLinhaAccess linha;
                for (int k = 0; k < colunas.size(); ++k) linha << ValorAccess(colunas[k].campo, l.value(k));
                t.linhas << linha;
            }
        }
        if (conteudo == TConteudo::Minimo && destino.toUpper() == QLatin1String("EMREMPRESA") && !t.linhas.isEmpty()) {
            // the farm of the file beside the model farm, as the model farm is
            TLinhaAccess granja = t.linhas.first();
            // Only the code, the name and the GUID differ from the model farm; every other column
            // keeps the copied value, so the references that hold for the model farm hold for this
            // one too.
            granja[t.ExigeCampo(QStringLiteral("cdEmpresa"))] = qint64(1);
            granja[t.ExigeCampo(QStringLiteral("nmEmpresa"))] = QStringLiteral("GRANJA CONVERTIDA");
            // The GUID is emptied so that the two farms do not carry the same one. The column is
            // optional: IndiceCampo gives a negative index when the table has none.
            if (const int guid = t.IndiceCampo(QStringLiteral("GUID")); guid >= 0) granja[guid] = QVariant();
            t.linhas << granja;
        }
        if (conteudo == TConteudo::Completo) {
            const auto fks = ChavesEstrangeiras(modelo, destino);
            const QSet<QString> pk = ChavePrimaria(modelo, destino);
            // The parent's row a reference points at: the row made here (the farm's own), else a seed row.
            const auto valorPai = [&](QString pai, const QString& coluna) -> QVariant {
                // Some target tables take their rows from another table of the file, as efabRacao
                // does from emrRacao. For such a parent the value has to be looked up in the
                // source table, because that is where the made row is.
                const QString derivada = TConversaoFirebirdController::TabelaOrigemDerivada(pai);
                if (!derivada.isEmpty()) pai = derivada;
                const auto it = feitas.find(pai.toUpper());
                if (it != feitas.end() && !it->linhas.isEmpty()) {
                    const int c = it->IndiceCampo(coluna);
                    // The last row is the made one, as it is appended after the seeds. A column
                    // that the table lacks, or that is null in that row, falls through to the
                    // query on the model database below.
                    if (c >= 0 && !it->linhas.last().value(c).isNull()) return it->linhas.last().value(c);
                }
                // Covers a parent that is not in the list or has no usable row yet: the first
                // value that is not null in the model database. When that finds nothing either,
                // the reference stays null.
                const auto sementes = Linhas(modelo, QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE %1 IS NOT NULL").arg(coluna, pai));
                return sementes.isEmpty() ? QVariant() : sementes.first().first();
            };
            TLinhaAccess nova;
            for (const TColunaModelo& c : colunas) {
                const QString up = c.campo.nome.toUpper();
                // An ordinary reference, outside the primary key, may be left null when its parent
                // comes too late. A reference inside the primary key cannot, so it is handled
                // further down without that way out.
                if (fks.contains(up) && !pk.contains(up)) {
                    const QString pai = fks[up].first.toUpper();
                    // A parent that is not listed gets position -1 and so counts as available,
                    // with its value coming from the model database. For the table at position 10,
                    // a parent at 4 gives a value, while one at 10 (the table itself) or at 14
                    // gives null.
                    const QString derivada = TConversaoFirebirdController::TabelaOrigemDerivada(pai);
                    // a parent copied after this table (a cycle, or itself): no reference can hold
                    if (posicao.value(derivada.isEmpty() ? pai : derivada, -1) >= i) nova << QVariant();
                    else nova << ValorAccess(c.campo, valorPai(fks[up].first, fks[up].second));
                } else if (up == QLatin1String("CDEMPRESA") && destino.toUpper() != QLatin1String("EMREMPRESA")) {
                    // Reached when cdEmpresa is part of the primary key or is not declared as a
                    // reference. It takes the farm made for this file, so the rows of the
                    // different tables belong to the same farm.
                    nova << ValorAccess(c.campo, valorPai(QStringLiteral("emrEmpresa"), QStringLiteral("cdEmpresa")));
                } else if (fks.contains(up)) {
                    // A reference that is also part of the primary key: the value must be the
                    // parent's, since an invented key would be refused by the foreign key.
                    nova << ValorAccess(c.campo, valorPai(fks[up].first, fks[up].second));
                } else {
                    nova << ValorNovo(c, i, pk.contains(up));
                }
            }
            t.linhas << nova;
        }
        // Stored after its rows are complete, because the map holds a copy: a row added to t later
        // would not be seen by the tables that look for a parent here.
        feitas.insert(destino.toUpper(), t);
        origem.tabelas << t;
    }
    // These changes wait until all tables are built, so the lookups above worked on the rows as
    // they came from the model.
    for (TTabelaAccess& t : origem.tabelas) {
        // the data fixes add the placeholder note an Access file lacks
        if (t.nome == QLatin1String("evdNota"))
            t.linhas.removeIf([&t](const TLinhaAccess& l) { return l.value(t.ExigeCampo(QStringLiteral("cdNota"))).toInt() == -1; });
        // Every configuration row gets the same known serial number. The cases below look for it
        // in the converted database and at the end of the report's subject.
        if (t.nome == QLatin1String("emrConfig"))
            for (TLinhaAccess& l : t.linhas) l[t.ExigeCampo(QStringLiteral("nuSerie"))] = QStringLiteral("778899");
    }
    return origem;
}

// Made once per program and kept: the model database is read only here.
const TOrigemTeste& Origem(int edicao, TConteudo conteudo) {
    // Kept by edition and content, because reading the schema and seed rows of every listed table
    // is slow to repeat for each case. Callers get a const reference to the kept tables; a case
    // that needs to alter them works on its own copy.
    static QMap<QPair<int, int>, TOrigemTeste> feitas;
    const QPair<int, int> chave{edicao, int(conteudo)};
    auto it = feitas.find(chave);
    if (it == feitas.end()) {
        // The environment and the model database exist only while the tables are being built. What
        // is kept afterwards is plain values, with no tie to the connection that is closed below.
        TAmbienteTeste amb;
        TBancoFazenda modelo(amb, QStringLiteral("modelo.fdb"));
        it = feitas.insert(chave, MontaOrigem(edicao, modelo.Conexao(), conteudo));
        modelo.Conexao().Close();
    }
    return it.value();
}

// Each call copies the tables into a new reader that the caller owns, so one conversion cannot
// alter the tables another one reads.
std::unique_ptr<TLeitorAccess> Leitor(const QList<TTabelaAccess>& tabelas) {
    auto leitor = std::make_unique<TLeitorAccessMemoria>();
    for (const TTabelaAccess& t : tabelas) leitor->Adiciona(t);
    return leitor;
}

// Opens the configuration anew at each call, so a case sees what the conversion has written to the
// file.
QString Ini(const QString& secao, const QString& chave) {
    return TIniFile(Pastas::ArquivoDados(QStringLiteral("BD_CONFIG.ini"))).ReadString(secao, chave);
}

// A file that cannot be opened gives an empty array, so two absent files would compare as equal.
// Cases that compare hashes first write the file themselves or compare with the hash of known
// bytes.
QByteArray Hash(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// An installation configured for Access in the data folder, the file's tables read from memory,
// the empty target copied from the farm database template.
struct TInstalacaoAccess {
    // Writes the connection section of the edition and puts a short text file at the Access file's
    // name. Its contents are not a database; they only let a case recognise the file after it has
    // been moved. With barraFinal false the last character of the folder is dropped, to configure
    // the path without its closing slash.
    explicit TInstalacaoAccess(const TAmbienteTeste& amb, int edicao = kEdicaoPrincipal, bool barraFinal = true) : amb(amb) {
        TIniFile ini(Pastas::ArquivoDados(QStringLiteral("BD_CONFIG.ini")));
        const QString secao = TvdConversorAccessFirebird::SecaoConexao(edicao);
        QString pasta = amb.Pasta();
        if (!barraFinal) pasta.chop(1);
        ini.WriteString(secao, QStringLiteral("BD"), QStringLiteral("ACCESS"));
        ini.WriteString(secao, QStringLiteral("CaminhoArquivo"), pasta);
        ini.WriteString(secao, QStringLiteral("NomeArquivo"), TvdConversorAccessFirebird::NomeArquivoAccess(edicao));
        amb.EscreveArquivo(TvdConversorAccessFirebird::NomeArquivoAccess(edicao), QStringLiteral("arquivo Access da granja"));
    }
    // Replaces the two hooks of the converter that touch the outside: how the Access file is
    // opened and how the empty target is made. Call it after the tables are final and before
    // Converte.
    void Configura(TvdConversorAccessFirebird& conversor) const {
        // The hook keeps its own copy of the tables. A change to the member after this call does
        // not reach the converter, but the converter may go on living when this object is gone, as
        // it does in the full conversion.
        const QList<TTabelaAccess> t = tabelas;
        conversor.abreLeitor = [t](const QString& arquivo) {
            // The tables come from memory, so without this test a wrong path computed by the
            // converter would go unnoticed.
            if (!QFileInfo::exists(arquivo)) throw EvdErro(QStringLiteral("Arquivo não encontrado: ") + arquivo);
            return Leitor(t);
        };
        conversor.criaBancoVazio = [](const QString& caminho) {
            // QFile::copy does not overwrite, so a target that already exists also ends here as an
            // error.
            if (!QFile::copy(CaminhoBancoModelo(), caminho)) throw EvdErro(QStringLiteral("cópia do banco modelo falhou"));
            // The copy inherits the permissions of the template. Should that one be read-only, the
            // database could not be written, so the owner's read and write rights are set
            // explicitly.
            QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
        };
    }
    // Only a reference: the environment must outlive this object.
    const TAmbienteTeste& amb;
    QList<TTabelaAccess> tabelas;
};

// The support mailbox, once per program.
TSumidouroSmtp& Sumidouro() {
    // One server serves all cases, and its messages pile up through the program. A case therefore
    // notes the count before it acts and reads only what came after.
    static TSumidouroSmtp sink{QStringLiteral("conversao@granja.local"), QStringLiteral("c0nta#smtp")};
    // Initialising this static starts the server exactly once. If it does not start, the case that
    // asked first gets the failure, and there is no second attempt.
    static const bool iniciado = [] {
        QString erro;
        const bool ok = sink.Inicia(&erro);
        if (!ok) ADD_FAILURE() << erro.toStdString();
        return ok;
    }();
    (void)iniciado;
    return sink;
}

// Directs the support mail to the local server. The settings go into the system configuration, so
// callers run this after their test environment exists, and again when they make another one.
void ConfiguraEmail() {
    TSumidouroSmtp& sink = Sumidouro();
    // This setting is shared by the whole program, unlike the configuration of one environment, so
    // the fixtures clear it again when they finish.
    TvdEmail::ArquivoCA = sink.Certificado();
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Servidor"), QStringLiteral("127.0.0.1"));
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Porta"), QString::number(sink.Porta()));
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Conta"), QStringLiteral("conversao@granja.local"));
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Senha"), QStringLiteral("c0nta#smtp"));
    GravaIniSistema(ChaveSistemaIni::AtendimentoEmail, QStringLiteral("suporte@vandorel.local"));
}
}  // namespace

// ---- the full conversion, run once and read by every case below ----------------------------

class ConversaoCompletaAccess : public ::testing::Test {
protected:
    // Runs the one conversion and gathers everything the cases look at. The order matters: the
    // environment comes first because the mail settings and the installation are written into it,
    // and the message count is taken before the conversion so that only its report is kept.
    static void SetUpTestSuite() {
        amb = new TAmbienteTeste;
        ConfiguraEmail();
        const int mensagensAntes = int(Sumidouro().Mensagens().size());
        // Local on purpose: the converter outlives it, which works because the hooks hold copies
        // of the tables.
        TInstalacaoAccess instalacao(*amb);
        instalacao.tabelas = Origem(kEdicaoPrincipal, TConteudo::Completo).tabelas;
        conversor = new TvdConversorAccessFirebird(kEdicaoPrincipal);
        instalacao.Configura(*conversor);
        // Makes the converter create its progress window, which the first case inspects after the
        // run.
        conversor->MostraProgresso = true;
        convertido = conversor->Converte();
        // The log and the two configuration values are read right after the run and kept as text,
        // so the cases compare what the conversion itself left behind.
        log = amb->LeArquivo(QStringLiteral("LogMigracao.txt"));
        secaoBD = Ini(QStringLiteral("ConexaoMirel"), QStringLiteral("BD"));
        secaoNome = Ini(QStringLiteral("ConexaoMirel"), QStringLiteral("NomeArquivo"));
        mensagens = new QList<TSumidouroSmtp::TMensagem>(Sumidouro().Mensagens().mid(mensagensAntes));
        TvdEmail::ArquivoCA.clear();
    }
    // The converter is deleted before the environment whose files it worked with. The pointers go
    // back to null because they are static and outlive the suite.
    static void TearDownTestSuite() {
        delete conversor;
        delete mensagens;
        delete amb;
        conversor = nullptr;
        mensagens = nullptr;
        amb = nullptr;
    }
    // When the conversion failed, each case stops here and shows the log, instead of reporting a
    // string of consequences.
    void SetUp() override { ASSERT_TRUE(convertido) << log.toStdString(); }
    static QString Arquivo(const QString& nome) { return amb->Arquivo(nome); }
    static std::unique_ptr<TvdConnection> Banco() { return TBancoTeste::AbreBanco(Arquivo("BDMr.fdb"), QStringLiteral("conferencia")); }
    // The same kept tables the conversion was fed with, so a comparison with them is a comparison
    // with the input.
    static const TOrigemTeste& Fonte() { return Origem(kEdicaoPrincipal, TConteudo::Completo); }

    static inline TAmbienteTeste* amb = nullptr;
    static inline TvdConversorAccessFirebird* conversor = nullptr;
    static inline bool convertido = false;
    static inline QString log, secaoBD, secaoNome;
    static inline QList<TSumidouroSmtp::TMensagem>* mensagens = nullptr;
};

// The count of steps is one per listed table plus five: with 60 listed tables the gauge must end
// at 65. Gauge and converter are checked separately because each keeps its own count, and the
// window must be hidden again although it still exists.
TEST_F(ConversaoCompletaAccess, ProgressoChegaAoFimComTodasAsEtapas) {
    const int listadas = Fonte().tabelas.size();
    TvdFormProgressConversorFirebird* progresso = conversor->Progresso();
    // the title line is written in capitals, as in every progress window
    EXPECT_EQ(progresso->windowTitle(), QStringLiteral("Aguarde, convertendo Banco de Dados"));
    EXPECT_EQ(progresso->stTitulo->text().compare(QStringLiteral("Aguarde, convertendo Banco de Dados"), Qt::CaseInsensitive), 0);
    EXPECT_EQ(progresso->Gauge1->value(), listadas + 5);
    EXPECT_TRUE(progresso->btCancelar->isHidden());
    EXPECT_FALSE(progresso->isVisible());
    EXPECT_EQ(conversor->TotalPassos(), listadas + 5);
    EXPECT_EQ(conversor->Passos(), listadas + 5);
    EXPECT_EQ(progresso->Gauge1->maximum(), listadas + 5);
    EXPECT_EQ(conversor->Erros(), 0);
}

TEST_F(ConversaoCompletaAccess, ConfiguracaoPassaAoFirebirdEOAccessSaiDeCena) {
    EXPECT_EQ(secaoBD, QStringLiteral("FIREBIRD"));
    EXPECT_EQ(secaoNome, QStringLiteral("BDMr.fdb"));
    EXPECT_TRUE(QFileInfo::exists(Arquivo("BDMr.fdb")));
    EXPECT_FALSE(QFileInfo::exists(Arquivo("BDMr.mdb")));
    // Comparing the text, and not only the name, shows that the file in the folder is the original
    // one and not a new or empty file.
    EXPECT_EQ(amb->LeArquivo("bancos/bdmrConvertido.mdb"), QStringLiteral("arquivo Access da granja"));
    // the database was built under a name of its own, and the table scripts went with the run
    EXPECT_FALSE(QFileInfo::exists(conversor->BancoTrabalho()));
    EXPECT_TRUE(QDir(Arquivo("temp")).entryList(QDir::Files).isEmpty()) << QDir(Arquivo("temp")).entryList(QDir::Files).join(',').toStdString();
}

TEST_F(ConversaoCompletaAccess, LogContaOQueAconteceu) {
    EXPECT_TRUE(log.startsWith(QStringLiteral("Inicio da conversão de dados: "))) << log.toStdString();
    // The names come from the converter's own list, so a script added there is expected in the log
    // without a change here. The data script is not part of this check and is looked for on its
    // own below.
    for (const QString& s : TvdConversorAccessFirebird::ScriptsConversao())
        EXPECT_TRUE(log.contains(QStringLiteral("Executando o script \"") + s)) << s.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Executando o script \"3_CONVERSAO_DADOS.txt\"..")));
    EXPECT_TRUE(log.contains(QStringLiteral("Tempo de Conversão: ")));
    EXPECT_TRUE(log.contains(QStringLiteral("Banco Access copiado para pasta Bancos da instalação.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Banco Access excluído.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Total de erros encontrados: 0")));
}

TEST_F(ConversaoCompletaAccess, CadaTabelaLevaAsLinhasDoArquivo) {
    // every listed table holds the file's rows as the data fixes left them
    TBaseAccess corrigida(Leitor(Fonte().tabelas));
    // The same adjustments are applied to a second copy of the source, and the counts are compared
    // with that. The raw source would not do, because the adjustments may add rows, such as the
    // placeholder note MontaOrigem takes out.
    TConversaoFirebirdController().AjustaBanco(kEdicaoPrincipal, corrigida);
    auto banco = Banco();
    int comLinhas = 0;
    for (const TTabelaAccess& t : Fonte().tabelas) {
        const QString destino = TConversaoFirebirdController::NomeTabelaDestino(t.nome);
        const int linhas = Linhas(*banco, QStringLiteral("SELECT COUNT(*) FROM %1").arg(destino)).first().first().toInt();
        EXPECT_EQ(linhas, corrigida.Tabela(t.nome).linhas.size()) << destino.toStdString();
        comLinhas += linhas > 0 ? 1 : 0;
    }
    // Guards against a comparison of zero with zero in table after table. The division is on
    // integers: with 50 tables the limit is 37, so at least 38 must hold rows.
    EXPECT_GT(comLinhas, Fonte().tabelas.size() * 3 / 4);
    // the made row of a table the fixes leave alone, value by value
    const auto config = Linhas(*banco, "SELECT nuSerie FROM emrConfig");
    ASSERT_FALSE(config.isEmpty());
    EXPECT_EQ(config.first().first().toString().trimmed(), QStringLiteral("778899"));
    banco->Close();
}

// The references an Access farm records: the farm's municipality, a classified lot, a worksheet
// task with its ration. Each child table comes after its parents, as the schema's keys order them.
TEST_F(ConversaoCompletaAccess, MunicipioClassificacaoERacaoDaPlanilhaChegam) {
    // Takes the value from the last row of the table, which is the made one. A table that is not
    // found gives a null value, and the assertions below stop the case there; otherwise toLongLong
    // would turn it into 0 and the queries would search for that.
    const auto origem = [](const char* tabela, const char* coluna) {
        for (const TTabelaAccess& t : Fonte().tabelas)
            if (t.nome.compare(QLatin1String(tabela), Qt::CaseInsensitive) == 0) return t.linhas.last().value(t.ExigeCampo(QLatin1String(coluna)));
        return QVariant();
    };
    const QVariant municipio = origem("emrEmpresa", "cdMunicipio");
    const QVariant classificacao = origem("emrHistoricoClassificacaoLote", "cdClassificacaoLote");
    const QVariant racao = origem("emrPlanilhaTrabalho", "cdRacao");
    ASSERT_FALSE(municipio.isNull());
    ASSERT_FALSE(classificacao.isNull());
    ASSERT_FALSE(racao.isNull());
    auto banco = Banco();
    EXPECT_EQ(Linhas(*banco, QStringLiteral("SELECT COUNT(*) FROM emrEmpresa WHERE cdMunicipio = %1").arg(municipio.toLongLong()))
                  .first().first().toInt(), 1);
    EXPECT_EQ(Linhas(*banco, QStringLiteral("SELECT COUNT(*) FROM emrHistoricoClassificacaoLote H JOIN emrClassificacaoLote C "
                                            "ON C.cdClassificacaoLote = H.cdClassificacaoLote WHERE H.cdClassificacaoLote = %1")
                                 .arg(classificacao.toLongLong()))
                  .first().first().toInt(), 1);
    // the farm's ration became the feed mill's, under its code and name
    EXPECT_EQ(Linhas(*banco, QStringLiteral("SELECT COUNT(*) FROM emrPlanilhaTrabalho P JOIN efabRacao R ON R.cdRacao = P.cdRacao "
                                            "JOIN emrRacao A ON A.cdRacao = R.cdRacao AND A.nmRacao STARTING WITH R.nmRacao "
                                            "WHERE P.cdRacao = %1")
                                 .arg(racao.toLongLong()))
                  .first().first().toInt(), 1);
    // every copied table came after the listed tables its keys name
    const TChavesTabelas chaves = TConversaoFirebirdController::ChavesEstrangeiras(*banco);
    // For each copied table, none of those copied later may be a parent of it. A parent that is
    // derived from another table is replaced by its source, since the source is what appears in
    // the list of copies.
    const QStringList copiadas = conversor->TabelasCopiadas();
    for (int i = 0; i < copiadas.size(); ++i)
        for (const QString& pai : chaves.value(TConversaoFirebirdController::NomeTabelaDestino(copiadas[i]).toUpper())) {
            const QString derivada = TConversaoFirebirdController::TabelaOrigemDerivada(pai);
            const QString alvo = derivada.isEmpty() ? pai : derivada;
            // Starts after i, so a table that refers to itself does not count as being out of
            // order.
            for (int j = i + 1; j < copiadas.size(); ++j)
                EXPECT_NE(TConversaoFirebirdController::NomeTabelaDestino(copiadas[j]).toUpper(), alvo)
                    << copiadas[i].toStdString() << " antes de " << alvo.toStdString();
        }
    banco->Close();
}

TEST_F(ConversaoCompletaAccess, RelatorioVaiAoSuporteSemSenhaNaLinhaDeComando) {
    ASSERT_EQ(mensagens->size(), 1);
    const auto& m = mensagens->first();
    EXPECT_TRUE(m.tls);
    EXPECT_EQ(m.para, QStringList{QStringLiteral("suporte@vandorel.local")});
    EXPECT_TRUE(m.assunto.startsWith(QStringLiteral("Conversão Firebird com Sucesso - "))) << m.assunto.toStdString();
    EXPECT_TRUE(m.assunto.endsWith(QStringLiteral("778899"))) << m.assunto.toStdString();
    EXPECT_TRUE(m.corpo.contains(QStringLiteral("Local do banco de dados: ") + Arquivo("BDMr.fdb")));
    // isql gets user and password from its environment only
    QString usuario, senha;
    TConversaoFirebirdController::Credenciais(usuario, senha);
    // Without this, an empty argument list would let the loop below pass without checking
    // anything.
    ASSERT_FALSE(conversor->UltimosArgumentosIsql().isEmpty());
    for (const QString& a : conversor->UltimosArgumentosIsql()) {
        // Every string contains the empty string, so an empty password is left out of the search;
        // the second check, on the option that would carry it, holds in either case.
        EXPECT_FALSE(!senha.isEmpty() && a.contains(senha)) << a.toStdString();
        EXPECT_FALSE(a.startsWith(QLatin1String("-p"), Qt::CaseInsensitive)) << a.toStdString();
    }
}

// ---- the smallest files: one case each ------------------------------------------------------

class ConversorAccess : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each case, so amb is already a fresh environment here
    // and has to receive the mail settings again.
    void SetUp() override {
        ConfiguraEmail();
        mensagensAntes = int(Sumidouro().Mensagens().size());
    }
    void TearDown() override { TvdEmail::ArquivoCA.clear(); }
    // The mails sent since this case began, as the server also holds those of earlier cases.
    QList<TSumidouroSmtp::TMensagem> Mensagens() const { return Sumidouro().Mensagens().mid(mensagensAntes); }
    QString Log() const { return amb.LeArquivo(QStringLiteral("LogMigracao.txt")); }
    // Returns a copy, which a case may change freely without touching the tables kept for the
    // others.
    static QList<TTabelaAccess> Minimo(int edicao = kEdicaoPrincipal) { return Origem(edicao, TConteudo::Minimo).tabelas; }

    TAmbienteTeste amb;
    int mensagensAntes = 0;
};

// ---- failures: the configuration, the Access file and a Firebird file already there stay as they
// were; what the run made goes; the log and the report count the failure

enum class TFalha { ScriptComComandoRecusado, SaidaComSqlErrorSemAfterLine, TabelaListadaAusente, LinhaSemPai, LinhasRecusadasEmDuasTabelas };

// One way to make the conversion fail and the text the log must then show. The name is turned into
// the name of the test case by NomeCaso at the end of the list.
struct CasoFalha {
    const char* nome;
    TFalha falha;
    const char* noLog;             // what the log says of it
    const char* tambemNoLog = nullptr;  // and more, when set
};

class FalhaConversorAccess : public ConversorAccess, public ::testing::WithParamInterface<CasoFalha> {};

// Each case spoils one thing, in the scripts, in isql or in the tables, and then all share the
// same expectations: Converte returns false, the configuration and both earlier files are as
// before, the working files are gone, and the log and the mail report the failure.
TEST_P(FalhaConversorAccess, TerminaSemTrocarOBanco) {
    TInstalacaoAccess instalacao(amb);
    instalacao.tabelas = Minimo();
    // a Firebird file of the user's at the new database's name
    amb.EscreveArquivo("BDMr.fdb", QStringLiteral("banco Firebird de antes"));
    // Taken before the run, together with the text of the configuration, as the state that has to
    // be found again afterwards.
    const QByteArray antes = Hash(amb.Arquivo("BDMr.fdb"));
    const QString iniAntes = amb.LeArquivo("BD_CONFIG.ini");
    TvdConversorAccessFirebird conversor(kEdicaoPrincipal);
    switch (GetParam().falha) {
    case TFalha::ScriptComComandoRecusado: {
        QDir().mkpath(amb.Arquivo("scripts_teste"));
        // All scripts are copied, not just the altered one, because the converter is then pointed
        // at this folder in place of the shared one. Only the first script gets a command that
        // Firebird must refuse, since its table does not exist.
        for (const QString& s : TvdConversorAccessFirebird::ScriptsConversao()) {
            QFile f(Pastas::ArquivoCompartilhado(QStringLiteral("scripts/") + s));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << s.toStdString();
            QString texto = QString::fromUtf8(f.readAll());
            if (s == TvdConversorAccessFirebird::ScriptsConversao().first())
                texto = QStringLiteral("INSERT INTO TABELA_QUE_NAO_EXISTE (CD) VALUES (1);\n") + texto;
            amb.EscreveArquivo(QStringLiteral("scripts_teste/") + s, texto);
        }
        conversor.pastaScripts = amb.Arquivo("scripts_teste");
        break;
    }
    case TFalha::SaidaComSqlErrorSemAfterLine: {
        const QString wrapper = amb.Arquivo("isql-teste.sh");
        // The wrapper prints an error line and then becomes the real isql with the same arguments,
        // so the work is done and the exit code is isql's own. The failure can thus be noticed
        // only by reading the output. There is no line beginning "After line" with it, which isql
        // normally adds to its errors.
        amb.EscreveArquivo("isql-teste.sh", QStringLiteral("#!/bin/sh\necho \"SQL error code = -104\"\nexec \"%1\" \"$@\"\n").arg(ProgramaIsql()));
        // A newly written file is not executable, so the owner's right to run it is added to those
        // it has.
        QFile::setPermissions(wrapper, QFile::permissions(wrapper) | QFileDevice::ExeOwner);
        conversor.programaIsql = wrapper;
        break;
    }
    case TFalha::TabelaListadaAusente:
        instalacao.tabelas.removeIf([](const TTabelaAccess& t) { return t.nome == QLatin1String("evdPais"); });
        break;
    // TLinhaAccess(size) makes a row of that many empty values, so both rows lack a key and are
    // refused. With the movement added below, the log must count 2 refusals for evdPais and 1 for
    // emrMovAnimais, not 3 under one name.
    case TFalha::LinhasRecusadasEmDuasTabelas:
        // two rows without a key in one table, copied by the same isql run as the next case's movement
        for (TTabelaAccess& t : instalacao.tabelas)
            if (t.nome == QLatin1String("evdPais")) t.linhas << TLinhaAccess(t.campos.size()) << TLinhaAccess(t.campos.size());
        // Goes on deliberately, so this case has the row without a parent as well.
        [[fallthrough]];
    case TFalha::LinhaSemPai:
        // a movement into a room the file does not have: the database refuses the row
        for (TTabelaAccess& t : instalacao.tabelas)
            if (t.nome == QLatin1String("emrMovAnimais")) {
                // The row is filled by going through the declared columns, so each value lands in
                // its place whatever their order. Only the key and the room are set.
                TLinhaAccess linha;
                for (const TCampoAccess& c : t.campos) {
                    const QString n = c.nome.toUpper();
                    if (n == QLatin1String("CDMOVANIMAIS")) linha << qint64(77);
                    else if (n == QLatin1String("CDSALALOTE")) linha << qint64(4242);
                    else linha << QVariant();
                }
                t.linhas << linha;
            }
        break;
    }
    // Must stay after the switch: Configura copies the tables, and a row added or a table removed
    // later would have no effect.
    instalacao.Configura(conversor);
    EXPECT_FALSE(conversor.Converte());
    EXPECT_EQ(amb.LeArquivo("BD_CONFIG.ini"), iniAntes);
    EXPECT_EQ(Ini("ConexaoMirel", "BD"), QStringLiteral("ACCESS"));
    EXPECT_EQ(Ini("ConexaoMirel", "NomeArquivo"), QStringLiteral("BDMr.mdb"));
    EXPECT_EQ(Ini("ConexaoMirel", "CaminhoArquivo"), amb.Pasta());
    EXPECT_EQ(Hash(amb.Arquivo("BDMr.fdb")), antes);
    EXPECT_TRUE(QFileInfo::exists(amb.Arquivo("BDMr.mdb")));
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo("bancos/bdmrConvertido.mdb")));
    EXPECT_FALSE(QFileInfo::exists(conversor.BancoTrabalho()));
    EXPECT_FALSE(QFileInfo::exists(conversor.CopiaTrabalho()));
    EXPECT_TRUE(QDir(amb.Arquivo("temp")).entryList(QDir::Files).isEmpty());
    const QString log = Log();
    EXPECT_TRUE(log.startsWith(QStringLiteral("Inicio da conversão de dados: "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QString::fromUtf8(GetParam().noLog))) << log.toStdString();
    if (GetParam().tambemNoLog) EXPECT_TRUE(log.contains(QString::fromUtf8(GetParam().tambemNoLog))) << log.toStdString();
    EXPECT_GE(conversor.Erros(), 1);
    // The total in the log has to be the converter's own count, and the next check makes sure it
    // is not reported as zero.
    EXPECT_TRUE(log.contains(QStringLiteral("Total de erros encontrados: %1").arg(conversor.Erros()))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Total de erros encontrados: 0"))) << log.toStdString();
    const auto mensagens = Mensagens();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].assunto.startsWith(QStringLiteral("Ocorreu erro no processo de Conversão Firebird - ")))
        << mensagens[0].assunto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FalhaConversorAccess,
    ::testing::Values(CasoFalha{"script com comando recusado", TFalha::ScriptComComandoRecusado, "TABELA_QUE_NAO_EXISTE"},
                      CasoFalha{"saida com SQL error sem After line", TFalha::SaidaComSqlErrorSemAfterLine, "SQL error"},
                      CasoFalha{"tabela listada ausente", TFalha::TabelaListadaAusente, "evdPais"},
                      CasoFalha{"linha sem pai nomeia a tabela", TFalha::LinhaSemPai,
                                "A tabela emrMovAnimais não foi copiada por inteiro"},
                      CasoFalha{"recusas contadas por tabela", TFalha::LinhasRecusadasEmDuasTabelas,
                                "A tabela evdPais não foi copiada por inteiro: o banco de dados recusou 2 comando(s).",
                                "A tabela emrMovAnimais não foi copiada por inteiro: o banco de dados recusou 1 comando(s)."}),
    [](const auto& info) { return NomeCaso(info.param.nome); });

TEST_F(ConversorAccess, SemPastaBancosFalhaNaPreparacaoSemLog) {
    TInstalacaoAccess instalacao(amb);
    instalacao.tabelas = Minimo();
    // A file with the folder's name makes it impossible to find or create the folder.
    amb.EscreveArquivo("bancos", QStringLiteral("um arquivo no lugar da pasta"));
    TvdConversorAccessFirebird conversor(kEdicaoPrincipal);
    instalacao.Configura(conversor);
    try {
        // A failure during the preparation comes out as an exception, unlike one during the
        // conversion, where Converte returns false. It happens before the log is begun, so the
        // mail is the only record and must carry the message and a count of 1.
        conversor.Converte();
        ADD_FAILURE() << "a preparação devia falhar";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Pasta bancos não existe na instalação."));
    }
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo("LogMigracao.txt")));
    EXPECT_EQ(Ini("ConexaoMirel", "BD"), QStringLiteral("ACCESS"));
    EXPECT_EQ(Ini("ConexaoMirel", "NomeArquivo"), QStringLiteral("BDMr.mdb"));
    const auto mensagens = Mensagens();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].assunto.startsWith(QStringLiteral("Ocorreu erro no processo de Conversão Firebird - ")));
    EXPECT_TRUE(mensagens[0].corpo.contains(QStringLiteral("Pasta bancos não existe na instalação.")));
    EXPECT_TRUE(mensagens[0].corpo.contains(QStringLiteral("Total de erros encontrados: 1")));
}

TEST_F(ConversorAccess, OutroProdutoNaoConfiguraOFirebird) {
    TInstalacaoAccess instalacao(amb);
    instalacao.tabelas = Minimo();
    // The installation is written for the main edition, but the converter is asked for number 11,
    // for which it cannot set up Firebird. The preparation must stop and leave the configuration
    // on Access.
    TvdConversorAccessFirebird conversor(11);
    instalacao.Configura(conversor);
    try {
        conversor.Converte();
        ADD_FAILURE() << "a preparação devia falhar";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Não foi possível configurar o Firebird"));
    }
    EXPECT_EQ(Ini("ConexaoMirel", "BD"), QStringLiteral("ACCESS"));
}

// The multiplier edition: its own section (written ConexaoMULT elsewhere), its own files, a folder
// without a trailing slash.
TEST_F(ConversorAccess, EdicaoMultiplicadoraGravaNaSecaoExistente) {
    // The last argument leaves the configured folder without its closing slash. The full paths
    // checked below show that the converter still joins folder and file name correctly.
    TInstalacaoAccess instalacao(amb, kEdicaoMultiplicador, false);
    instalacao.tabelas = Minimo(kEdicaoMultiplicador);
    TvdConversorAccessFirebird conversor(kEdicaoMultiplicador);
    instalacao.Configura(conversor);
    ASSERT_TRUE(conversor.Converte()) << Log().toStdString();
    EXPECT_EQ(conversor.NovoBanco(), amb.Arquivo("BDMrmult.fdb"));
    EXPECT_EQ(conversor.CopiaTrabalho(), amb.Arquivo("Copia_bdmrMult.mdb"));
    EXPECT_EQ(conversor.TotalPassos(), instalacao.tabelas.size() + 5);
    // The section names are read as they are spelled in the file. Ini finds a section under either
    // spelling, so only this list shows that the conversion wrote into the existing section and
    // did not add a second one.
    const QStringList secoes = TIniFile(Pastas::ArquivoDados(QStringLiteral("BD_CONFIG.ini"))).ReadSections();
    EXPECT_TRUE(secoes.contains(QStringLiteral("ConexaoMULT"))) << secoes.join(',').toStdString();
    EXPECT_FALSE(secoes.contains(QStringLiteral("ConexaoMult"))) << secoes.join(',').toStdString();
    EXPECT_EQ(Ini("ConexaoMult", "BD"), QStringLiteral("FIREBIRD"));
    EXPECT_EQ(Ini("ConexaoMult", "NomeArquivo"), QStringLiteral("BDMrmult.fdb"));
    EXPECT_TRUE(QFileInfo::exists(amb.Arquivo("BDMrmult.fdb")));
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo("BDMrmult.mdb")));
    EXPECT_EQ(amb.LeArquivo("bancos/bdmrmultConvertido.mdb"), QStringLiteral("arquivo Access da granja"));
    EXPECT_TRUE(QFileInfo::exists(amb.Arquivo("LogMigracao.txt")));
}

TEST_F(ConversorAccess, ArquivoAccessComOutraGrafiaConfigurada) {
    TInstalacaoAccess instalacao(amb);
    // The file and the configuration both use small letters here, so the converter must take the
    // configured spelling for the Access file. The new database still gets its standard name.
    QFile::rename(amb.Arquivo("BDMr.mdb"), amb.Arquivo("bdmr.mdb"));
    TIniFile(Pastas::ArquivoDados(QStringLiteral("BD_CONFIG.ini"))).WriteString("ConexaoMirel", "NomeArquivo", "bdmr.mdb");
    // A file in place of the folder ends the preparation early. The paths are already set by then,
    // so the case can check them without a whole conversion.
    amb.EscreveArquivo("bancos", QStringLiteral("a preparação para aqui"));
    TvdConversorAccessFirebird conversor(kEdicaoPrincipal);
    EXPECT_THROW(conversor.Converte(), EvdErro);
    EXPECT_EQ(conversor.ArquivoAccess(), amb.Arquivo("bdmr.mdb"));
    EXPECT_EQ(conversor.NovoBanco(), amb.Arquivo("BDMr.fdb"));
    EXPECT_EQ(Ini("ConexaoMirel", "NomeArquivo"), QStringLiteral("bdmr.mdb"));
}

// ---- the program's start on an installation configured for Access

class InicioConversaoAccess : public ConversorAccess {
protected:
    // Saves the application's global state and answers each message window with 1 while noting its
    // text, so a start of the program runs without waiting for a user.
    void SetUp() override {
        ConversorAccess::SetUp();
        salvo = vdAplicacao;
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    // The hooks are global and the message hook holds a pointer to this fixture, so they must be
    // removed before it is destroyed, or the next start would call into a dead object.
    void TearDown() override {
        uvdManutencao::DefinePreparoConversor(nullptr);
        DefineRespostaMensagens(nullptr);
        DefineAtualizacaoBanco(nullptr);
        vdAplicacao = salvo;
        ConversorAccess::TearDown();
    }
    TvdAplicacao salvo;
    // The texts of the message windows; the mails sent are read through Mensagens().
    QStringList mensagens;
};

TEST_F(InicioConversaoAccess, ConversaoJaTentadaMostraOSuporteETermina) {
    TInstalacaoAccess instalacao(amb);
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("ExecutouConversao"), QStringLiteral("S"));
    bool mostrou = false;
    // The function passed in runs only if the program gets as far as its menu. With an exit code
    // of 0 and the flag still false, the program ended normally before that.
    EXPECT_EQ(ProgramaTeste::Executa([&](TfmrMenu&) { mostrou = true; }), 0);
    EXPECT_FALSE(mostrou);
    EXPECT_EQ(mensagens, QStringList{MsgSistemaNaoFuncionaMaisAccess()});
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo("BDMr.fdb")));
    EXPECT_EQ(Ini("ConexaoMirel", "BD"), QStringLiteral("ACCESS"));
    EXPECT_TRUE(Mensagens().isEmpty());
}

TEST_F(InicioConversaoAccess, ConversaoNaPartidaEProximaPartidaNoFirebird) {
    TInstalacaoAccess instalacao(amb);
    instalacao.tabelas = Minimo();
    // The hook refers to the local installation, so that object must stay alive for as long as a
    // start may run the conversion. This is how the converter the program makes for itself gets
    // its tables from memory.
    uvdManutencao::DefinePreparoConversor([&instalacao](TvdConversorAccessFirebird& c) { instalacao.Configura(c); });
    bool mostrou = false;
    EXPECT_EQ(ProgramaTeste::Executa([&](TfmrMenu&) { mostrou = true; }), 0);
    EXPECT_FALSE(mostrou);
    EXPECT_EQ(mensagens, QStringList{MsgConversaoRealizada()}) << Log().toStdString();
    EXPECT_EQ(Ini("ConexaoMirel", "BD"), QStringLiteral("FIREBIRD"));
    // The mark that blocks another attempt must not remain after a success, or a later return to
    // Access would be refused as already tried.
    EXPECT_NE(LeIniSistema(QStringLiteral("Backup"), QStringLiteral("ExecutouConversao")), QStringLiteral("S"));

    mensagens.clear();
    bool login = false;
    // The second start runs on what the first one left in the configuration, so reaching the login
    // shows that the converted database can really be used.
    EXPECT_EQ(ProgramaTeste::Executa([&](TfmrMenu& menu) {
                  // Lets the waiting events run first, so that the windows opened at the start are
                  // there to be found.
                  ProgramaTeste::Processa();
                  // the file's administrator has no password of this program yet: it is asked first
                  if (auto* senha = menu.findChild<TfmrSenhaAdministrador*>(); senha && senha->isVisible()) {
                      senha->ebSenha->setText(ProgramaTeste::kSenha);
                      senha->ebConfirmacao->setText(ProgramaTeste::kSenha);
                      senha->accept();
                      ProgramaTeste::Processa();
                  }
                  login = menu.FormLoginAberto() != nullptr;
                  // When the login did not open, the failure names the visible windows, both the
                  // independent ones and those owned by the menu, to show where the start came to
                  // a halt.
                  if (!login) {
                      QStringList abertas;
                      for (QWidget* w : QApplication::topLevelWidgets())
                          if (w->isVisible()) abertas << QString::fromLatin1(w->metaObject()->className());
                      for (QWidget* w : menu.findChildren<QWidget*>())
                          if (w->isWindow() && w->isVisible()) abertas << QString::fromLatin1(w->metaObject()->className());
                      ADD_FAILURE() << abertas.join(',').toStdString() << " pendente=" << menu.LoginPendente();
                  }
                  EXPECT_EQ(Sessao().tipoBanco, TvdDBType::vddbtypeFirebird);
                  EXPECT_EQ(GetCaminhoBanco(), amb.Arquivo("BDMr.fdb"));
              }),
              0);
    EXPECT_TRUE(login) << mensagens.join(" | ").toStdString();
}

TEST_F(InicioConversaoAccess, ConversaoQueFalhaMarcaETermina) {
    TInstalacaoAccess instalacao(amb);
    instalacao.tabelas = Minimo();
    // One listed table is taken away, the same failure as in the cases above, but here it is seen
    // through the program's start.
    instalacao.tabelas.removeIf([](const TTabelaAccess& t) { return t.nome == QLatin1String("evdPais"); });
    uvdManutencao::DefinePreparoConversor([&instalacao](TvdConversorAccessFirebird& c) { instalacao.Configura(c); });
    EXPECT_EQ(ProgramaTeste::Executa([](TfmrMenu&) { ADD_FAILURE() << "o programa devia terminar"; }), 0);
    EXPECT_EQ(mensagens, QStringList{MsgSistemaNaoFuncionaMaisAccess()});
    // This mark is what the next start reads to show the message at once, as the first case of
    // this fixture checks.
    EXPECT_EQ(LeIniSistema(QStringLiteral("Backup"), QStringLiteral("ExecutouConversao")), QStringLiteral("S"));
    EXPECT_EQ(Ini("ConexaoMirel", "BD"), QStringLiteral("ACCESS"));
}

// A damaged Access file read by the real reader, in its own process: one that crashes it or
// keeps it reading for ever ends as the conversion's ordinary failure. The program shows the
// support message and ends; the configuration reads as before; the next start shows the same
// message once and ends again, without trying the file a second time.
namespace {
struct TArquivoDanificado {
    QString nome;
    QByteArray bytes;
};

// The file of one table the data fixes read first, with its pages' header bytes changed so that
// the library crashes on it or reads it for ever (ArquivoJetTeste.h).
QList<TArquivoDanificado> ArquivosDanificados() {
    // The sound file is built once, and each seed damages its own copy of it, so every entry
    // differs from the good file only by its own damage.
    const QByteArray bom = ArquivoJet4(TabelaDanificavel());
    QList<TArquivoDanificado> r;
    for (const TSementeDanificada& s : kSementesDanificadas)
        r << TArquivoDanificado{QStringLiteral("semente %1").arg(s.semente), DanificaArquivoJet(bom, s.semente)};
    return r;
}
}  // namespace

TEST_F(InicioConversaoAccess, ArquivoDanificadoNaoDerrubaOPrograma) {
    const QList<TArquivoDanificado> arquivos = ArquivosDanificados();
    ASSERT_FALSE(arquivos.isEmpty());
    for (const TArquivoDanificado& a : arquivos) {
        SCOPED_TRACE(a.nome.toStdString());
        // Each file gets its own environment. The mark left by a failed attempt would otherwise
        // keep the next file from being tried at all.
        TAmbienteTeste pasta;
        ConfiguraEmail();
        // A short limit, so that a read that does not end by itself is cut off quickly and the
        // case stays fast.
        GravaIniSistema(QStringLiteral("Conversao"), QStringLiteral("TempoLeituraAccess"), QStringLiteral("3"));
        TInstalacaoAccess instalacao(pasta);
        {
            // The installation put a short text at this name; truncating makes sure only the
            // damaged bytes remain.
            QFile f(pasta.Arquivo("BDMr.mdb"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(a.bytes);
        }
        // the connection's keys as they were (the start may add settings of its own)
        const auto conexao = [] {
            return QStringList{Ini("ConexaoMirel", "BD"), Ini("ConexaoMirel", "NomeArquivo"), Ini("ConexaoMirel", "CaminhoArquivo"),
                               Ini("ConexaoMirel", "Host")};
        };
        const QStringList iniAntes = conexao();
        // the real reader; only the empty target comes from the template
        uvdManutencao::DefinePreparoConversor([&instalacao](TvdConversorAccessFirebird& c) {
            // Configura replaces both hooks, so the converter's own reader has to be saved before
            // the call and put back after it. In the reverse order the tables would come from
            // memory and the damaged file would not be read.
            auto abre = c.abreLeitor;
            instalacao.Configura(c);
            c.abreLeitor = abre;
        });
        mensagens.clear();
        EXPECT_EQ(ProgramaTeste::Executa([](TfmrMenu&) { ADD_FAILURE() << "o programa devia terminar"; }), 0);
        EXPECT_EQ(mensagens, QStringList{MsgSistemaNaoFuncionaMaisAccess()});
        EXPECT_EQ(conexao(), iniAntes);
        EXPECT_EQ(iniAntes.first(), QStringLiteral("ACCESS"));
        EXPECT_FALSE(QFileInfo::exists(pasta.Arquivo("BDMr.fdb")));
        EXPECT_FALSE(QFileInfo::exists(pasta.Arquivo("BDMr_conversao.fdb")));
        // The damaged file itself must be left byte for byte as it was.
        EXPECT_EQ(Hash(pasta.Arquivo("BDMr.mdb")), QCryptographicHash::hash(a.bytes, QCryptographicHash::Sha1));

        mensagens.clear();
        // The hook runs when a converter is about to be used, so on the second start reaching it
        // is already the failure. The same message must come from the mark alone.
        uvdManutencao::DefinePreparoConversor([](TvdConversorAccessFirebird&) { ADD_FAILURE() << "a conversão não devia ser tentada de novo"; });
        EXPECT_EQ(ProgramaTeste::Executa([](TfmrMenu&) { ADD_FAILURE() << "o programa devia terminar"; }), 0);
        EXPECT_EQ(mensagens, QStringList{MsgSistemaNaoFuncionaMaisAccess()});
        EXPECT_EQ(conexao(), iniAntes);
        uvdManutencao::DefinePreparoConversor(nullptr);
    }
}

TEST(ProgressoConversorAccess, TresAvisosEmNegrito) {
    TvdFormProgressConversorFirebird janela;
    const QList<QLabel*> avisos{janela.lbAguarde, janela.lbMinutos, janela.lbPerda};
    const QStringList textos{QStringLiteral("Favor aguardar a atualização do seu banco de dados."),
                             QStringLiteral("Essa operação pode levar alguns minutos."),
                             QStringLiteral("Interromper esse processo pode causar perda de dados.")};
    for (int i = 0; i < avisos.size(); ++i) {
        EXPECT_EQ(avisos[i]->text(), textos[i]);
        EXPECT_TRUE(avisos[i]->font().bold());
    }
    // The labels get their final widths only once the window is shown and its events have run.
    // Measured earlier, the comparison of the needed width with the actual one would say nothing
    // about what the user sees.
    janela.show();
    QApplication::processEvents();
    // every text fits its line
    for (QLabel* l : avisos) EXPECT_LE(l->sizeHint().width(), l->width()) << l->text().toStdString();
}
