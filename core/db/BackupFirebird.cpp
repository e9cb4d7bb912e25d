/*
 * Makes and restores Firebird backups through the engine's service manager, and swaps database
 * files so that the database name is never without a file. A backup is written beside the
 * database, copied to its destination and compressed on request. A restore builds a new file
 * beside the database, which must open and pass the product's checks before SubstituiArquivoBanco
 * renames it into place, keeping the old file as a dated copy. File names carry the state from one
 * run to the next, so the code that builds a name and the code that searches for it must change
 * together.
 */
#include "core/db/BackupFirebird.h"

#include "core/db/MetodosBanco.h"

#include "core/db/EsquemaEsperado.h"
#include "core/db/ServicoFirebird.h"
#include "core/db/ZipBackup.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "core/util/PausaTeste.h"
#include "core/util/Sessao.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QDir>
#include <QSqlQuery>
#include <QUuid>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <tuple>
#include <vector>
#include <filesystem>
#include <ibase.h>
#include <unistd.h>

namespace {

// encodeName gives the bytes Qt uses for the same name, so a path with accents leads both
// libraries to one file.
std::filesystem::path caminhoFs(const QString& s) { return std::filesystem::path(QFile::encodeName(s).toStdString()); }

// rename(2): replaces the target in one step, so there is never a moment without it.
bool renomeia(const QString& de, const QString& para, QString* erro = nullptr) {
    // The error_code form of rename does not throw on a failed rename; each caller decides what to
    // undo first.
    std::error_code ec;
    std::filesystem::rename(caminhoFs(de), caminhoFs(para), ec);
    if (ec && erro) *erro = QString::fromStdString(ec.message());
    return !ec;
}

void etapa(IAcompanhamentoBackup* a, const QString& texto) {
    if (a) a->Etapa(texto);
}

// Passes each output line on and remembers whether the action reached its closing line.
// A truncated backup file makes the engine's restore stop early without any error
// status (it would ask a console for the next volume), so only that line says it ended well.
struct TSaidaServico {
    // May be null; the lines are examined all the same.
    IAcompanhamentoBackup* acompanhamento;
    // Part of the engine's verbose text, searched for inside each line. If the engine worded it
    // differently, a good run would count as unfinished.
    const char* linhaFinal;
    bool terminou = false;
    // The last line that was not empty, quoted in the error when the closing line did not come.
    QString ultima;
    // The function returned keeps a pointer to this object, so the object must stay in place until
    // LeSaida has returned.
    std::function<void(const QString&)> Leitor() {
        return [this](const QString& linha) {
            if (linha.contains(QLatin1String(linhaFinal))) terminou = true;
            if (!linha.isEmpty()) ultima = linha;
            if (acompanhamento) acompanhamento->Linha(linha);
        };
    }
};

// Copies through a temporary name, so an earlier copy at the destination survives a
// failed one.
void copiaSubstituindo(const QString& origem, const QString& destino) {
    // The temporary file lies in the destination's folder, so the last step is a rename inside one
    // file system. A leftover of that name is removed first because QFile::copy refuses a target
    // that exists.
    const QString temporario = destino + QStringLiteral(".tmp");
    QFile::remove(temporario);
    QFile f(origem);
    if (!f.copy(temporario)) {
        QFile::remove(temporario);
        throw EvdErro(QStringLiteral("Não foi possível copiar \"%1\" para \"%2\": %3").arg(origem, destino, f.errorString()));
    }
    QString erro;
    if (!renomeia(temporario, destino, &erro)) {
        QFile::remove(temporario);
        throw EvdErro(QStringLiteral("Não foi possível copiar \"%1\" para \"%2\": %3").arg(origem, destino, erro));
    }
}

// canonicalFilePath resolves links but is empty for a file that does not exist. So two existing
// files are compared by their real paths, and a link to the database counts as the database;
// otherwise the cleaned absolute paths are compared as text.
bool mesmoArquivo(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty()) return ca == cb;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// Tables every database of the product has; without them the other checks cannot even be read.
const char* const kTabelasEsperadas[] = {"EVDUSUARIO", "EMRRELEASE", "EMREMPRESA"};

// Why the restored file is not this product's database; empty when it is.
QString motivoBancoInvalido(const QString& caminho, const TCredenciaisFirebird& credenciais, int* outroSistema) {
    // The random connection name keeps this check apart from the connections the program already
    // has.
    TvdConnection c(QStringLiteral("validacao-restauracao-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    c.SetConnectionString(QStringLiteral("DbName=") + caminho);
    c.SetCredenciais(credenciais.usuario, credenciais.senha);
    // Every statement is finished before the connection closes, so the file is let go whole.
    auto conta = [&c](const QString& sql) {
        QSqlQuery q = c.Executa(sql);
        // No row reads as 0, which the tests below take as something missing.
        const int n = q.next() ? q.value(0).toInt() : 0;
        q.finish();
        return n;
    };
    QString motivo;
    try {
        c.Open();
        QStringList faltam;
        for (const char* tabela : kTabelasEsperadas)
            if (conta(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(QLatin1String(tabela))) == 0)
                faltam << QString::fromLatin1(tabela);
        const QString sistema = Sessao().cdSistema.trimmed();
        bool numero = false;
        // With an empty or non-numeric code in the session numero is false, and the user test then
        // accepts users of whatever system code instead of comparing it.
        const int cdSistema = sistema.toInt(&numero);
        // The chain stops at the first reason found. The tables come first because the later
        // queries read emrRelease and evdUsuario, which would fail on a database without them.
        if (!faltam.isEmpty()) motivo = QStringLiteral("faltam as tabelas %1").arg(faltam.join(QStringLiteral(", ")));
        else if (conta(QStringLiteral("SELECT COUNT(*) FROM emrRelease WHERE DataScript IS NOT NULL")) == 0)
            motivo = QStringLiteral("não há versão do banco registrada");
        // A database of another product of the maker has users of that product only.
        else if (conta(numero ? QStringLiteral("SELECT COUNT(*) FROM evdUsuario WHERE cdSistema = %1").arg(cdSistema)
                              : QStringLiteral("SELECT COUNT(*) FROM evdUsuario WHERE cdSistema IS NOT NULL")) == 0) {
            motivo = QStringLiteral("não há usuários deste sistema");
            // Filled in this branch only. The caller starts it at 0 and takes a value above 0 as
            // the code of the system the file belongs to.
            if (outroSistema) *outroSistema = conta(QStringLiteral("SELECT FIRST 1 cdSistema FROM evdUsuario WHERE cdSistema IS NOT NULL"));
        }
        // The tables its release expects and the model farm: a file carrying a few of the names is no farm.
        else motivo = MotivoEsquemaInvalido(c);
    } catch (const EvdErro& e) {
        // An error while opening or asking becomes the reason itself, so an unreadable file is
        // refused the same way as a foreign one.
        motivo = e.Mensagem();
    }
    c.Close();
    return motivo;
}

// A name for the database put aside that no earlier copy has: it is never overwritten.
QString nomeCopiaAnterior(const QString& arquivoBanco) {
    // For granja.fdb the base is granja_anterior_ followed by eight digits of date, an underscore
    // and six of time. CopiasAnterioresBanco looks for exactly this form, so the two must change
    // together.
    const QString base = TrocaExtensaoBanco(arquivoBanco, QStringLiteral("_anterior_") +
                                                              QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")));
    QString nome = base + QStringLiteral(".fdb");
    // exists follows links and is false for one whose target is gone; isSymLink finds that name
    // taken as well.
    for (int i = 2; QFileInfo::exists(nome) || QFileInfo(nome).isSymLink(); ++i)
        nome = base + QStringLiteral("_%1.fdb").arg(i);
    return nome;
}

// A second name for the same file (no byte copied, so nothing can be half-written); a copy
// through a temporary name where the file system has no such names.
bool ligaOuCopia(const QString& de, const QString& para, QString* erro) {
    std::error_code ec;
    // After a hard link both names lead to one file. When a new file is later renamed over the
    // first name, the old data stays reachable under the second.
    std::filesystem::create_hard_link(caminhoFs(de), caminhoFs(para), ec);
    if (!ec) return true;
    try {
        copiaSubstituindo(de, para);
        return true;
    } catch (const EvdErro& e) {
        if (erro) *erro = e.Mensagem();
        return false;
    }
}

// The file's bytes reach the disk before its name is used.
void gravaNoDisco(const QString& caminho) {
    // ReadWrite opens the file without cutting it, so its content stays as it is. Without the
    // flush, a power cut after the rename could leave the database name on a file whose data had
    // not been written.
    QFile f(caminho);
    if (f.open(QIODevice::ReadWrite)) {
        ::fsync(f.handle());
        f.close();
    }
}

// SubstituiArquivoBanco builds names with this suffix and RestosRestauracao finds them by it.
const QString kSufixoSubstituicao = QStringLiteral(".substituicao_");

// Holds a farm: a database that opens and has a farm other than the model.
bool temGranja(const QString& caminho, const TCredenciaisFirebird& credenciais) {
    TvdConnection c(QStringLiteral("copia-anterior-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    c.SetConnectionString(QStringLiteral("DbName=") + caminho);
    c.SetCredenciais(credenciais.usuario, credenciais.senha);
    bool tem = false;
    try {
        c.Open();
        // the statement ends before the attachment does, or the file stays held
        QSqlQuery q = c.Executa(QStringLiteral("SELECT COUNT(*) FROM emrEmpresa WHERE cdEmpresa <> 0"));
        tem = q.next() && q.value(0).toInt() > 0;
    } catch (const std::exception&) {
        // A copy that does not open counts as having no farm, so a damaged one cannot take the
        // place reserved for the newest good copy.
        tem = false;
    }
    c.Close();
    return tem;
}

}  // namespace

// The newest copy comes first, and RemoveCopiasAnterioresAntigas relies on that order.
QStringList CopiasAnterioresBanco(const QString& arquivoBanco) {
    const QFileInfo info(arquivoBanco);
    const QString prefixo = TrocaExtensaoBanco(info.fileName(), QStringLiteral("_anterior_"));
    static const QRegularExpression formato(QStringLiteral("_anterior_(\\d{8}_\\d{6})(?:_(\\d+))?\\.fdb$"));
    // Tuples compare by date, then number, then path. The number is kept as an integer so that _10
    // ranks above _9, and a copy without one counts as 1, just below _2.
    std::vector<std::tuple<QString, int, QString>> achadas;
    for (const QFileInfo& f : QDir(info.absolutePath()).entryInfoList(QDir::Files)) {
        if (!f.fileName().startsWith(prefixo)) continue;
        const auto m = formato.match(f.fileName());
        // "_anterior_" has 10 characters, so the match must start where the database's base name
        // ends: for granja.fdb the prefix has 16 characters and the match must start at 6. A copy
        // of a database that is itself named granja_anterior_ plus date and time matches further
        // on and is left out.
        if (m.hasMatch() && m.capturedStart() == prefixo.size() - 10)
            achadas.emplace_back(m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt(), f.absoluteFilePath());
    }
    // The date in the name orders them; copies of one second end in _2, _3...
    std::sort(achadas.begin(), achadas.end(), [](const auto& a, const auto& b) { return a > b; });
    QStringList r;
    for (const auto& a : achadas) r << std::get<2>(a);
    return r;
}

// Marks first and deletes last. Position and age decide from the names alone; the copies are
// opened only when at least one of them would go.
void RemoveCopiasAnterioresAntigas(const QString& arquivoBanco, const TCredenciaisFirebird& credenciais, const QDate& hoje) {
    const QStringList copias = CopiasAnterioresBanco(arquivoBanco);
    static const QRegularExpression data(QStringLiteral("_anterior_(\\d{8})_"));
    QList<bool> fica;
    bool alguma = false;
    for (int i = 0; i < copias.size(); ++i) {
        const QDate dia = QDate::fromString(data.match(QFileInfo(copias[i]).fileName()).captured(1), QStringLiteral("yyyyMMdd"));
        // A copy stays for its place among the newest or for its age; either is enough. A date
        // after hoje gives negative days and counts as recent, while digits that form no real day
        // leave only the place to decide.
        fica << (i < kCopiasAnterioresGuardadas || (dia.isValid() && dia.daysTo(hoje) < kDiasCopiasAnteriores));
        alguma = alguma || !fica.last();
    }
    // Opening the copies is the slow part, and it is not needed when nothing would be deleted.
    if (!alguma) return;
    // The newest copy that holds a farm is never the one to go.
    for (int i = 0; i < copias.size(); ++i)
        if (temGranja(copias[i], credenciais)) {
            // The list runs from newest to oldest, so the first copy with a farm is the newest
            // one. It may have been marked to stay already.
            fica[i] = true;
            break;
        }
    for (int i = 0; i < copias.size(); ++i)
        if (!fica[i]) QFile::remove(copias[i]);
}

// Finds two kinds of file: those named by nomeRestoRestauracao and the copies
// SubstituiArquivoBanco makes of a file from another folder. The dated "_anterior_" copies fit
// neither form and so survive the cleaning.
QStringList RestosRestauracao(const QString& arquivoBanco) {
    const QFileInfo info(arquivoBanco);
    const QString base = TrocaExtensaoBanco(info.fileName(), QString());
    QStringList restos;
    // Hidden files are listed too, since a database whose name begins with a dot has leftovers
    // that begin with one.
    for (const QFileInfo& f : QDir(info.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString nome = f.fileName();
        if ((nome.startsWith(base + QStringLiteral("_restauracao_")) &&
             (nome.endsWith(QStringLiteral(".fdb"), Qt::CaseInsensitive) || nome.endsWith(QStringLiteral(".fbk"), Qt::CaseInsensitive))) ||
            nome.startsWith(info.fileName() + kSufixoSubstituicao))
            restos << f.absoluteFilePath();
    }
    return restos;
}

// Goes by names alone and cannot tell a leftover from a file in use, so it has to run before a
// restore creates its own files, not after.
void RemoveRestosRestauracao(const QString& arquivoBanco) {
    for (const QString& resto : RestosRestauracao(arquivoBanco)) {
        if (QFile::remove(resto)) GravaLogConexao(arquivoBanco, QStringLiteral("Removido o que uma restauração interrompida deixou: ") + resto);
    }
}

// Returns the name the old database was kept under, or an empty string when there was none. The
// order matters: the new file is beside the database and on disk, then the old one gets its second
// name, then the rename swaps them. A novo in the same folder is used up by the rename; one from
// another folder stays where it was.
QString SubstituiArquivoBanco(const QString& arquivoBanco, const QString& novo) {
    const QFileInfo banco(arquivoBanco);
    if (!QFileInfo(novo).isFile()) throw EvdErro(QStringLiteral("Arquivo não encontrado \"%1\".").arg(novo));
    // The rename that replaces the database only works inside one folder.
    QString aoLado = novo;
    // Stays empty when novo already lies in the database's folder. The failure paths test it so
    // that they remove only the copy made here and not the caller's file.
    QString temporario;
    if (QDir::cleanPath(QFileInfo(novo).absolutePath()) != QDir::cleanPath(banco.absolutePath())) {
        temporario = arquivoBanco + kSufixoSubstituicao + QUuid::createUuid().toString(QUuid::Id128).left(8);
        QFile f(novo);
        if (!f.copy(temporario)) {
            QFile::remove(temporario);
            throw EvdErro(QStringLiteral("Não foi possível copiar \"%1\" para \"%2\": %3").arg(novo, temporario, f.errorString()));
        }
        aoLado = temporario;
    }
    gravaNoDisco(aoLado);
    QString anterior, erro;
    if (banco.exists()) {
        anterior = nomeCopiaAnterior(arquivoBanco);
        PontoPausaTeste("troca-antes-da-copia-anterior");
        if (!ligaOuCopia(arquivoBanco, anterior, &erro)) {
            if (!temporario.isEmpty()) QFile::remove(temporario);
            throw EvdErro(QStringLiteral("Não foi possível guardar o banco atual como \"%1\": %2").arg(anterior, erro));
        }
        // The mode belongs to the file, not to the name, so after a hard link this also sets it
        // for the database under its current name.
        QFile::setPermissions(anterior, QFile::ReadOwner | QFile::WriteOwner);
    }
    PontoPausaTeste("troca-antes-de-renomear");
    // Up to this rename the database name leads to the old data; from here on it leads to the new
    // file, and the old data is found under anterior.
    if (!renomeia(aoLado, arquivoBanco, &erro)) {
        if (!temporario.isEmpty()) QFile::remove(temporario);
        if (!anterior.isEmpty()) QFile::remove(anterior);  // a second name of the database that stays
        throw EvdErro(QStringLiteral("Não foi possível renomear \"%1\" para \"%2\": %3").arg(aoLado, arquivoBanco, erro));
    }
    QFile::setPermissions(arquivoBanco, QFile::ReadOwner | QFile::WriteOwner);
    PontoPausaTeste("troca-depois-de-renomear");
    return anterior;
}

QString RetornaHost(const QString& caminhoBanco) {
    const TLocalBancoFirebird local = TvdConnection::DecompoeCaminho(caminhoBanco);
    return local.host.isEmpty() ? QStringLiteral("localhost") : local.host;
}

QString RetornaCaminhoNoServidor(const QString& caminhoBanco) {
    return TvdConnection::DecompoeCaminho(caminhoBanco).arquivo;
}

// Host "srv" with port 3051 gives "srv/3051", and without a port just "srv". A path without a host
// gives an empty string, which the callers read as a direct local path.
QString RetornaNomeServidor(const QString& caminhoBanco) {
    const TLocalBancoFirebird local = TvdConnection::DecompoeCaminho(caminhoBanco);
    if (local.host.isEmpty()) return {};
    return local.porta > 0 ? local.host + '/' + QString::number(local.porta) : local.host;
}

// For a local server both sides see the same path. An empty result means that this computer cannot
// reach the file, so callers must test for it before touching files.
QString RetornaCaminhoRede(const QString& nomeServidor, const QString& caminhoNoServidor) {
    if (nomeServidor.isEmpty() || EhServidorLocal(nomeServidor)) return caminhoNoServidor;
    return {};
}

// Granja.FDB with "_x.fbk" gives Granja_x.fbk. Another extension is kept as part of the name:
// dados.gdb gives dados.gdb_x.fbk.
QString TrocaExtensaoBanco(const QString& caminho, const QString& sufixo) {
    if (caminho.endsWith(QStringLiteral(".fdb"), Qt::CaseInsensitive)) return caminho.chopped(4) + sufixo;
    return caminho + sufixo;
}

// "srv/3051" gives "srv/3051:service_mgr"; without a server the plain name reaches the local
// service manager.
static QString nomeServico(const QString& nomeServidor) {
    return nomeServidor.isEmpty() ? QStringLiteral("service_mgr") : nomeServidor + QStringLiteral(":service_mgr");
}

QString MensagemFalhaBackup() {
    return QStringLiteral(
        "Não foi possível criar a cópia do banco oficial. Verifique se você tem permissão de escrita na pasta do "
        "sistema.\nDúvidas, entre em contato com o suporte da VANDOREL.");
}

QString MensagemFalhaBackup(const QString& causa) {
    return QStringLiteral("Não foi possível criar a cópia do banco oficial: %1\nDúvidas, entre em contato com o suporte da VANDOREL.")
        .arg(causa);
}

namespace {
// A cause the user can act on, in Portuguese; the engine's own text goes to the log.
class EFalhaCopia : public EvdErro {
public:
    // ExecutaBackup catches this type ahead of std::exception and puts its text into the message;
    // other errors get the fixed message instead.
    explicit EFalhaCopia(const QString& mensagem) : EvdErro(mensagem) {}
};

bool pastaGravavel(const QString& pasta) {
    const QFileInfo info(pasta);
    return info.isDir() && info.isWritable();
}
}  // namespace

bool GeraBackup(const QString& caminhoBanco, const QString& destino, bool zip, bool dividir,
                const TCredenciaisFirebird& credenciais, IAcompanhamentoBackup* acompanhamento) {
    return ExecutaBackup(RetornaNomeServidor(caminhoBanco), RetornaCaminhoNoServidor(caminhoBanco), destino, zip, dividir,
                         credenciais, acompanhamento);
}

// Returns true or throws; a failure leaves as an EvdErro whose text is ready for the user. Both
// names of the auxiliary file matter: the server writes to auxiliarNoServidor, and this computer
// reads and removes it as auxiliar.
bool ExecutaBackup(const QString& nomeServidor, const QString& caminhoNoServidor, const QString& destino, bool zip,
                   bool dividir, const TCredenciaisFirebird& credenciais, IAcompanhamentoBackup* acompanhamento) {
    // The server writes the backup beside the database under a name no other run holds; this
    // computer then copies it.
    const QString marca = QUuid::createUuid().toString(QUuid::Id128).left(8);
    const QString auxiliarNoServidor = TrocaExtensaoBanco(caminhoNoServidor, QStringLiteral("_copia_%1.fbk").arg(marca));
    const QString auxiliar = RetornaCaminhoRede(nomeServidor, auxiliarNoServidor);
    // With zip the .fbk is an intermediate file; a destination already named .fbkz keeps its name.
    const QString destinoFbk = zip && destino.endsWith(QStringLiteral(".fbkz"), Qt::CaseInsensitive) ? destino.chopped(1) : destino;
    try {
        if (auxiliar.isEmpty())
            throw EFalhaCopia(QStringLiteral("o arquivo de backup no servidor %1 não é acessível deste computador.").arg(nomeServidor));
        // The folders are checked before the service starts, so a destination that cannot be used
        // does not cost a whole backup run first.
        const QString pastaDestino = QFileInfo(destinoFbk).absolutePath();
        if (!QFileInfo(pastaDestino).isDir()) throw EFalhaCopia(QStringLiteral("a pasta \"%1\" não existe.").arg(pastaDestino));
        // A plain EvdErro goes to the second handler, whose fixed text already tells the user to
        // check the write permission.
        if (!pastaGravavel(pastaDestino)) throw EvdErro(QStringLiteral("sem permissão de escrita em \"%1\"").arg(pastaDestino));
        // With a server name the path is left for the server to look up, and its refusal comes
        // back through LeSaida.
        if (nomeServidor.isEmpty() && !QFileInfo::exists(caminhoNoServidor))
            throw EFalhaCopia(QStringLiteral("o banco de dados \"%1\" não foi encontrado.").arg(caminhoNoServidor));
        if (!pastaGravavel(QFileInfo(auxiliar).absolutePath()))
            throw EvdErro(QStringLiteral("sem permissão de escrita em \"%1\"").arg(QFileInfo(auxiliar).absolutePath()));
        {
            TServicoFirebird servico(nomeServico(nomeServidor), credenciais.usuario, credenciais.senha);
            TParametrosServico p(isc_action_svc_backup);
            p.Texto(isc_spb_dbname, caminhoNoServidor);
            p.Texto(isc_spb_bkp_file, auxiliarNoServidor);
            // No "ignore checksums": Firebird 3 keeps no page checksums, and that option attaches
            // in a mode that clashes with the program's own open connection.
            p.Inteiro(isc_spb_options, isc_spb_bkp_ignore_limbo | isc_spb_bkp_no_garbage_collect);
            // The closing line that TSaidaServico waits for is part of the verbose output; without
            // this mark a complete backup would be reported as unfinished.
            p.Marca(isc_spb_verbose);
            etapa(acompanhamento, QStringLiteral("Gerando a cópia do banco de dados"));
            servico.Inicia(p);
            TSaidaServico saida{acompanhamento, "closing file, committing, and finishing"};
            try {
                servico.LeSaida(saida.Leitor());
            } catch (const EvdErroBanco& e) {
                throw EFalhaCopia(QStringLiteral("o Firebird recusou a cópia (%1).").arg(e.Mensagem()));
            }
            if (!saida.terminou) throw EFalhaCopia(QStringLiteral("a cópia não terminou (%1).").arg(saida.ultima));
        }
        // The closing line speaks for the path on the server; this asks whether the file is
        // visible under the name used here.
        if (!QFileInfo::exists(auxiliar)) throw EFalhaCopia(QStringLiteral("o serviço não gerou o arquivo \"%1\".").arg(auxiliar));
        etapa(acompanhamento, QStringLiteral("Copiando"));
        copiaSubstituindo(auxiliar, destinoFbk);
        // The copy holds the whole farm: its owner's only, whatever mode the engine gave it.
        QFile::setPermissions(destinoFbk, QFile::ReadOwner | QFile::WriteOwner);
        if (zip) {
            etapa(acompanhamento, QStringLiteral("Compactando"));
            CompactaBackup(destinoFbk, dividir);
        }
        // The auxiliary file is a full copy of the data, so it is removed here and in both
        // handlers.
        QFile::remove(auxiliar);
    } catch (const EFalhaCopia& e) {
        // auxiliar is empty when the server's file cannot be reached from here, and then there is
        // nothing to remove.
        if (!auxiliar.isEmpty()) QFile::remove(auxiliar);
        GravaLogConexao(caminhoNoServidor, QStringLiteral("Falha no backup: ") + e.Mensagem());
        throw EvdErro(MensagemFalhaBackup(e.Mensagem()));
    } catch (const std::exception& e) {
        if (!auxiliar.isEmpty()) QFile::remove(auxiliar);
        GravaLogConexao(caminhoNoServidor, QStringLiteral("Falha no backup: ") + MensagemDaExcecao(e));
        // what is left is the writing of the files: the fixed advice on permissions fits it
        throw EvdErro(MensagemFalhaBackup());
    }
    return true;
}

bool RestauraBackup(const QString& caminhoBanco, const QString& arquivoBackup, const TCredenciaisFirebird& credenciais,
                    IAcompanhamentoBackup* acompanhamento) {
    const QString nomeServidor = RetornaNomeServidor(caminhoBanco);
    const QString noServidor = RetornaCaminhoNoServidor(caminhoBanco);
    return ExecutaRestauracao(noServidor, nomeServidor, arquivoBackup, RetornaCaminhoRede(nomeServidor, noServidor),
                              credenciais, acompanhamento);
}

namespace {
void exigeBancoNesteComputador(const QString& caminhoNoServidor, const QString& nomeServidor, const QString& arquivoBancoLocal) {
    // The swap of files needs the database file on this computer.
    if (arquivoBancoLocal.isEmpty() || RetornaCaminhoRede(nomeServidor, caminhoNoServidor).isEmpty())
        throw EvdErro(QStringLiteral("A restauração só pode ser feita no computador onde está o banco de dados."));
}

// granja.fdb with mark 1a2b3c4d and "fdb" gives granja_restauracao_1a2b3c4d.fdb. RestosRestauracao
// depends on both the middle part and the extension to find what an interrupted run left.
QString nomeRestoRestauracao(const QString& arquivoBanco, const QString& marca, const char* extensao) {
    return TrocaExtensaoBanco(arquivoBanco, QStringLiteral("_restauracao_%1.%2").arg(marca, QLatin1String(extensao)));
}

bool restaura(const QString& caminhoNoServidor, const QString& nomeServidor, const QString& arquivoBackup,
              const QString& arquivoBancoLocal, const TCredenciaisFirebird& credenciais, IAcompanhamentoBackup* acompanhamento);
}  // namespace

bool ExecutaRestauracao(const QString& caminhoNoServidor, const QString& nomeServidor, const QString& arquivoBackup,
                        const QString& arquivoBancoLocal, const TCredenciaisFirebird& credenciais,
                        IAcompanhamentoBackup* acompanhamento) {
    // The check has to come first: it refuses an empty local path before the cleaning searches the
    // folder that path names.
    exigeBancoNesteComputador(caminhoNoServidor, nomeServidor, arquivoBancoLocal);
    RemoveRestosRestauracao(arquivoBancoLocal);
    return restaura(caminhoNoServidor, nomeServidor, arquivoBackup, arquivoBancoLocal, credenciais, acompanhamento);
}

// Takes a database file rather than a backup. The file is copied beside the database, the engine
// makes a backup of the copy, and that backup goes through the same restore and checks as the
// others. The code in EArquivoBancoRecusado tells a failed copy from a file that is no usable
// database.
void RestauraArquivoBanco(const QString& caminhoBanco, const QString& arquivo, const TCredenciaisFirebird& credenciais,
                          IAcompanhamentoBackup* acompanhamento) {
    const QString nomeServidor = RetornaNomeServidor(caminhoBanco);
    const QString noServidor = RetornaCaminhoNoServidor(caminhoBanco);
    const QString local = RetornaCaminhoRede(nomeServidor, noServidor);
    exigeBancoNesteComputador(noServidor, nomeServidor, local);
    RemoveRestosRestauracao(local);
    const QString marca = QUuid::createUuid().toString(QUuid::Id128).left(8);
    const QString copia = nomeRestoRestauracao(local, marca, "fdb");
    const QString backup = nomeRestoRestauracao(local, marca, "fbk");
    // Removes both files on each way out, exceptions included. Removing one that is already gone
    // only makes QFile::remove return false.
    struct TRemove {
        QStringList arquivos;
        ~TRemove() {
            for (const QString& a : arquivos) QFile::remove(a);
        }
    } remove{{copia, backup}};

    etapa(acompanhamento, QStringLiteral("Copiando o arquivo de dados"));
    QFile origem(arquivo);
    // A copy reported as good is still refused when its size differs from the source.
    if (!origem.copy(copia) || QFileInfo(copia).size() != QFileInfo(arquivo).size())
        throw EArquivoBancoRecusado(EArquivoBancoRecusado::NaoCopiou,
                                    QStringLiteral("Falha ao copiar \"%1\" para \"%2\": %3").arg(arquivo, copia, origem.errorString()));
    // A file from a read-only medium keeps its mode; the engine writes to what it opens.
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    QString erro;
    if (!TServicoFirebird::BancoAbre(copia, credenciais.usuario, credenciais.senha, &erro))
        throw EArquivoBancoRecusado(EArquivoBancoRecusado::NaoEhBanco,
                                    QStringLiteral("O arquivo \"%1\" não abre como banco de dados: %2").arg(arquivo, erro));
    try {
        // With a server name the copy is given as the server's path after "srv:", which is the
        // same file as copia. No zip is asked for, so the backup ends in .fbk and restaura does
        // not try to unpack it.
        GeraBackup(nomeServidor.isEmpty() ? copia : nomeServidor + QLatin1Char(':') + nomeRestoRestauracao(noServidor, marca, "fdb"),
                   backup, false, false, credenciais, acompanhamento);
    } catch (const std::exception& e) {
        throw EArquivoBancoRecusado(EArquivoBancoRecusado::NaoEhBanco,
                                    QStringLiteral("Falha na cópia de \"%1\": %2").arg(arquivo, MensagemDaExcecao(e)));
    }
    // The backup now holds the data; removing the copy gives its space back before the restore
    // writes another whole database.
    QFile::remove(copia);
    // Calls restaura and not ExecutaRestauracao, whose cleaning would delete this backup: its name
    // has the form of a restore leftover.
    restaura(noServidor, nomeServidor, backup, local, credenciais, acompanhamento);
}

namespace {
// Returns true or throws. Until SubstituiArquivoBanco is called the work is done on new files, so
// a failure before that point leaves the current database as it was.
bool restaura(const QString& caminhoNoServidor, const QString& nomeServidor, const QString& arquivoBackup,
              const QString& arquivoBancoLocal, const TCredenciaisFirebird& credenciais, IAcompanhamentoBackup* acompanhamento) {
    // a name of its own each time: a failed restore may leave the engine holding the previous one
    const QString marca = QUuid::createUuid().toString(QUuid::Id128).left(8);
    QString backup = arquivoBackup;
    // An unzipped copy goes beside the database under a name of its own, never over a file of
    // the user's beside the archive, and is removed whatever the outcome.
    QString descompactado;
    // Holds a reference, so it sees the name descompactado receives further down, and does nothing
    // while that is empty. Being declared after the string, it is destroyed before it.
    struct TRemove {
        const QString& arquivo;
        ~TRemove() {
            if (!arquivo.isEmpty()) QFile::remove(arquivo);
        }
    } removeDescompactado{descompactado};
    // The last letter alone decides, in either case: copia.fbkz is unpacked, copia.fbk is used as
    // it is.
    if (backup.endsWith('z', Qt::CaseInsensitive)) {
        etapa(acompanhamento, QStringLiteral("Descompactando"));
        descompactado = nomeRestoRestauracao(arquivoBancoLocal, marca, "fbk");
        backup = DescompactaBackup(arquivoBackup, descompactado);
    }
    if (!QFileInfo::exists(backup)) throw EvdErro(QStringLiteral("Arquivo não encontrado \"%1\".").arg(backup));

    // Two names for one new file: the first is given to the engine, the second is used for the
    // file steps on this computer.
    const QString novoNoServidor = nomeRestoRestauracao(caminhoNoServidor, marca, "fdb");
    const QString novo = nomeRestoRestauracao(arquivoBancoLocal, marca, "fdb");
    QFile::remove(novo);
    try {
        TServicoFirebird servico(nomeServico(nomeServidor), credenciais.usuario, credenciais.senha);
        // The comparison resolves links, so a database opened through another path is still found.
        // The program's own connection counts too, which is why RestauraBackupConexao closes it
        // beforehand.
        for (const QString& emUso : servico.BancosEmUso())
            if (mesmoArquivo(emUso, arquivoBancoLocal))
                throw EvdErro(QStringLiteral("O banco de dados \"%1\" está aberto. Feche a conexão antes de restaurar a cópia.")
                                  .arg(arquivoBancoLocal));
        TParametrosServico p(isc_action_svc_restore);
        p.Texto(isc_spb_bkp_file, backup);
        p.Texto(isc_spb_dbname, novoNoServidor);
        p.Inteiro(isc_spb_res_buffers, 3000);
        // With create the engine refuses a target that already exists, so the restore cannot write
        // over a database; novo was removed above for the same reason.
        p.Inteiro(isc_spb_options, isc_spb_res_create);
        p.Marca(isc_spb_verbose);
        etapa(acompanhamento, QStringLiteral("Restaurando a cópia do banco de dados"));
        servico.Inicia(p);
        PontoPausaTeste("restauracao-servico");
        TSaidaServico saida{acompanhamento, "finishing, closing, and going home"};
        servico.LeSaida(saida.Leitor());
        // LeSaida returning without an error is not enough, since a shortened backup ends that way
        // too.
        if (!saida.terminou)
            throw EvdErro(QStringLiteral("A cópia do banco de dados está incompleta ou danificada (%1).").arg(saida.ultima));
    } catch (...) {
        // A restore that stopped halfway leaves a partial database, which must not remain beside
        // the real one.
        QFile::remove(novo);
        throw;
    }
    QString erro;
    if (!TServicoFirebird::BancoAbre(novo, credenciais.usuario, credenciais.senha, &erro)) {
        QFile::remove(novo);
        throw EvdErro(QStringLiteral("A cópia restaurada não abre: ") + erro);
    }
    etapa(acompanhamento, QStringLiteral("Conferindo a cópia restaurada"));
    int outroSistema = 0;
    const QString motivo = motivoBancoInvalido(nomeServidor.isEmpty() ? novo : nomeServidor + QLatin1Char(':') + novoNoServidor,
                                               credenciais, &outroSistema);
    if (!motivo.isEmpty()) {
        QFile::remove(novo);
        const QString mensagem = QStringLiteral("O arquivo escolhido não é uma cópia de segurança do banco de dados deste sistema (%1). "
                                                "O banco de dados atual foi mantido.")
                                     .arg(motivo);
        // A separate type with the system code lets the caller tell a copy of another system from
        // a file that is simply not valid.
        if (outroSistema > 0) throw ECopiaOutroSistema(mensagem, outroSistema);
        throw EvdErro(mensagem);
    }
    etapa(acompanhamento, QStringLiteral("Substituindo o banco de dados"));
    QString anterior;
    try {
        anterior = SubstituiArquivoBanco(arquivoBancoLocal, novo);
    } catch (...) {
        // A successful swap has already renamed novo away, so this removal concerns only a swap
        // that failed.
        QFile::remove(novo);
        throw;
    }
    // Tested again under the final name, while the old database can still be put back by one
    // rename. If there was no database before, anterior is empty and there is nothing to put back.
    if (!TServicoFirebird::BancoAbre(arquivoBancoLocal, credenciais.usuario, credenciais.senha, &erro)) {
        // the copy put aside is the same database: its name takes the place back
        if (!anterior.isEmpty()) renomeia(anterior, arquivoBancoLocal);
        throw EvdErro(QStringLiteral("O banco restaurado não abre: ") + erro);
    }
    // Old copies go only after the new database has opened, so a failed restore costs none of
    // them.
    RemoveCopiasAnterioresAntigas(arquivoBancoLocal, credenciais);
    return true;
}
}  // namespace

// The restore refuses a database that is open, so this connection is closed first and opened again
// afterwards only if it was open before.
bool RestauraBackupConexao(TvdConnection& conexao, const QString& caminhoBanco, const QString& arquivoBackup,
                           IAcompanhamentoBackup* acompanhamento) {
    const bool estavaAberta = conexao.Connected();
    conexao.Close();
    bool ok = false;
    try {
        ok = RestauraBackup(caminhoBanco, arquivoBackup, {conexao.Usuario(), conexao.Senha()}, acompanhamento);
    } catch (...) {
        if (estavaAberta) {
            // An error on reopening is dropped here so that the caller receives the one that made
            // the restore fail.
            try {
                conexao.Open();
            } catch (...) {
            }
        }
        throw;
    }
    // After a good restore this opens the new file, and an error in doing so does reach the
    // caller.
    if (estavaAberta) conexao.Open();
    return ok;
}

namespace {
// Overwrites a file's bytes before removing it.
void apagaSobrescrevendo(const QString& caminho) {
    QFile f(caminho);
    if (f.open(QIODevice::ReadWrite)) {
        const QByteArray zeros(1 << 20, '\0');
        // Writes zeros in blocks of 1 MiB and cuts the last one to what is left: 2.5 MiB takes
        // writes of 1, 1 and 0.5 MiB. The file was opened without being cut, so its length and the
        // range written stay the same.
        for (qint64 resta = f.size(); resta > 0; resta -= zeros.size()) f.write(zeros.constData(), std::min<qint64>(resta, zeros.size()));
        f.flush();
        f.close();
    }
    // Reached also when the file could not be opened; it is then removed without being
    // overwritten.
    QFile::remove(caminho);
}
}  // namespace

// Passes the database through a backup and a restore, so that the file in use is newly written,
// then overwrites what the operation left behind. Returns an empty string on success and the
// reason on an EvdErro, so callers must look at the text.
QString RegravaBancoPorCopia(TvdConnection& conexao) {
    QString caminhoBanco;
    // Takes what follows the first equals sign, so a path may contain others. If DbName appears
    // twice, the last one counts.
    for (const QString& parte : conexao.ConnectionString().split(QLatin1Char(';')))
        if (parte.trimmed().startsWith(QLatin1String("DbName="), Qt::CaseInsensitive)) caminhoBanco = parte.mid(parte.indexOf(QLatin1Char('=')) + 1).trimmed();
    const QString nomeServidor = RetornaNomeServidor(caminhoBanco);
    const QString local = RetornaCaminhoRede(nomeServidor, RetornaCaminhoNoServidor(caminhoBanco));
    if (local.isEmpty()) return QStringLiteral("o banco de dados não está neste computador");
    const QString copia = TrocaExtensaoBanco(local, QStringLiteral("_regravacao.fbk"));
    // Listed before the restore, so that the end of the method can tell the copy this run put
    // aside from the older ones.
    const QStringList anteriores = CopiasAnterioresBanco(local);
    try {
        GeraBackup(caminhoBanco, copia, false, false, {conexao.Usuario(), conexao.Senha()});
        // Closes the connection, which was still open during the backup, and opens it again
        // afterwards if it was open.
        RestauraBackupConexao(conexao, caminhoBanco, copia);
    } catch (const EvdErro& e) {
        // The intermediate backup holds the whole data, so it is overwritten after a failure as
        // well.
        apagaSobrescrevendo(copia);
        return e.Mensagem();
    }
    apagaSobrescrevendo(copia);
    // By now the database name leads to the new file, so overwriting the old one under its copy
    // name does not reach the database. Copies listed before the run are passed over.
    for (const QString& c : CopiasAnterioresBanco(local))
        if (!anteriores.contains(c)) apagaSobrescrevendo(c);
    return {};
}
