/*
 * Moves the cooperative's files from the FTP server to the farm: connect, list by mask, download
 * to the local folder, import, then delete on the server. The farm's settings row picks the
 * cooperative, whose code picks the account. The list filled by the download is what the import
 * and the deletion work from, so it must be passed on unchanged. The steps share FTPPassivo:
 * connecting uses it, a failed listing flips it and a complete download stores it.
 */
#include "customers/ulmbrook/UlmbrookFTP.h"

#include "core/app/ClienteFTP.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Cifra.h"
#include "core/text/Mensagem.h"
#include "core/util/IniFile.h"
#include "core/util/Pastas.h"
#include "core/util/SistemaIni.h"
#include "customers/ulmbrook/UlmbrookImportacao.h"
#include "data/herd/mrCustomSQL.h"

#include <QDir>
#include <QSqlQuery>

bool FTPPassivo = true;
bool FTPArquivosApagados = false;

namespace {

const QString kSecao = QStringLiteral("Trialis");
const QString kPastaServidor = QStringLiteral("/Envio/");

struct TContaPadrao {
    const char* usuario;
    const char* senha;
};
// The accounts the cooperatives gave, the defaults of the settings.
constexpr TContaPadrao kContasPadrao[] = {{"ulmbrook", "Q7vend59"}, {"fennick", "K4lum307"}, {"tarsel", "R8fen926"}};

int leInteiro(const QString& chave, int padrao) {
    bool ok = false;
    const int n = LeIniSistema(kSecao, chave, QString::number(padrao)).trimmed().toInt(&ok);
    // Text that is no number, zero and negative values all fall back to the default: "abc" or "0"
    // for Porta gives 21.
    return ok && n > 0 ? n : padrao;
}

// A listed entry as a path of the server: bare names live in "/Envio/".
QString caminhoServidor(const QString& entrada) {
    // Servers may list bare names or whole paths: "a.txt" becomes "/Envio/a.txt", while
    // "/Envio/a.txt" stays as it is.
    return entrada.contains(QLatin1Char('/')) ? entrada : kPastaServidor + entrada;
}

}  // namespace

TContaFTP ContaFTPCooperativa(int codigoCooperativa) {
    TContaFTP c;
    c.host = LeIniSistema(kSecao, QStringLiteral("Servidor"), QStringLiteral("ftp.trialis.com.br")).trimmed();
    c.porta = leInteiro(QStringLiteral("Porta"), 21);
    c.arquivoCA = LeIniSistema(kSecao, QStringLiteral("ArquivoCA")).trimmed();
    c.tempoConexaoSeg = leInteiro(QStringLiteral("TempoConexao"), 15);
    c.tempoOciosoSeg = leInteiro(QStringLiteral("TempoOcioso"), 60);
    // Host, port and timeouts are already filled in here, so an unknown code still yields the
    // server's settings, only without user and password.
    if (codigoCooperativa < 0 || codigoCooperativa >= int(std::size(kContasPadrao))) return c;
    const QString n = QString::number(codigoCooperativa);
    const TContaPadrao& padrao = kContasPadrao[codigoCooperativa];
    c.usuario = LeIniSistema(kSecao, QStringLiteral("Usuario") + n, QString::fromLatin1(padrao.usuario)).trimmed();
    const QString cifrada = LeIniSistema(kSecao, QStringLiteral("SenhaCifrada") + n).trimmed();
    // Only a value from the settings is deciphered; the built-in default is used as it stands.
    c.senha = cifrada.isEmpty() ? QString::fromLatin1(padrao.senha) : Descriptografa(cifrada);
    return c;
}

namespace {
// The farm's cooperative code; false without the farm's settings row (-1 for a NULL code).
bool codigoCooperativa(TvdConnection& conexao, int& codigo) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT codCooperativa FROM ecusConfigImportaUlmbrook WHERE cdEmpresa = ") +
                                      TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa()),
                                  QStringLiteral("PegaUsuarioSenhaFTP"));
    if (!q.next()) return false;
    // A NULL code must not read as 0, which would pick the first cooperative's account; -1 falls
    // outside the table.
    codigo = q.value(0).isNull() ? -1 : q.value(0).toInt();
    return true;
}
}  // namespace

bool PegaUsuarioSenhaFTP(TvdConnection& conexao, QString& usuario, QString& senha) {
    int codigo = -1;
    if (!codigoCooperativa(conexao, codigo)) return false;
    const TContaFTP c = ContaFTPCooperativa(codigo);
    usuario = c.usuario;
    senha = c.senha;
    // True means the farm has a settings row; with a code outside the table both texts are still
    // empty. On false the caller's texts are left untouched.
    return true;
}

bool ConectaFTP(TvdConnection& conexao, TClienteFTP& ftp) {
    int codigo = -1;
    if (!codigoCooperativa(conexao, codigo)) {
        MensagemErro(kMsgSemConfiguracaoFTPUlmbrook);
        return false;
    }
    // ListaArquivosFTP also calls this with a session still open, which has to end before the new
    // transfer mode can be used.
    ftp.Desconecta();
    return ftp.Conecta(ContaFTPCooperativa(codigo), FTPPassivo);
}

bool ListaArquivosFTP(TvdConnection& conexao, QStringList& lista, const QString& mascara, TClienteFTP& ftp) {
    lista.clear();
    // "/Envio/x*" gives "/Envio/"; a mask without a slash gives an empty folder, and the root is
    // listed instead.
    const QString pasta = mascara.left(mascara.lastIndexOf(QLatin1Char('/')) + 1);
    const auto lista1 = [&] {
        // ListaNomes returns the whole listing before the first name is added, so a listing that
        // throws adds nothing and the retry cannot produce duplicates.
        for (const QString& nome : ftp.ListaNomes(pasta.isEmpty() ? QStringLiteral("/") : pasta))
            if (NomeCasaMascaraUlmbrook(nome, mascara)) lista << nome;
    };
    try {
        lista1();
        return true;
    } catch (const EErroFTP& e) {
        if (!e.FalhaConexaoDados()) return false;
    }
    // The server refused the data connection in this mode: the other one, once.
    FTPPassivo = !FTPPassivo;
    if (!ConectaFTP(conexao, ftp)) return false;
    try {
        lista1();
        return true;
    } catch (const EErroFTP&) {
        lista.clear();
        return false;
    }
}

QString PastaFTPUlmbrook() { return Pastas::ArquivoDados(QStringLiteral("ftp")) + QLatin1Char('/'); }

bool CriaPastaFTP() { return QDir().mkpath(PastaFTPUlmbrook()); }

// The client must already be connected through ConectaFTP; this function connects only inside the
// listing's retry. On false the list may still hold entries that were not downloaded, so it must
// not be imported then.
bool BaixaArquivosFTP(QChar tipo, TvdConnection& conexao, QStringList& lista, TClienteFTP& ftp, const TProgressoUlmbrook& progresso) {
    if (!CriaPastaFTP()) {
        MensagemErro(kMsgPastaFTPUlmbrook);
        return false;
    }
    // Any kind other than 'F' or 'f' is treated as feed.
    const bool racao = tipo.toUpper() != QLatin1Char('F');
    const QString mascara = MascaraFTPUlmbrook(SerieInstalacaoUlmbrook(conexao), vdAplicacao.GetEmpresa(), racao ? QLatin1Char('R') : QLatin1Char('F'));
    if (!ListaArquivosFTP(conexao, lista, mascara, ftp)) return false;
    if (lista.isEmpty()) {
        MensagemErro(racao ? QStringLiteral("Não há arquivo de RAÇÃO disponível para esta granja. Faça contato com Adm Suínos da Trialis.")
                           : QStringLiteral("Não há arquivo FINANCEIRO disponível para esta granja. Faça contato com Adm Suínos da Trialis."));
        return false;
    }
    progresso.Inicia(racao ? QStringLiteral("Importando arquivos de RAÇÃO do Servidor da Ulmbrook...")
                           : QStringLiteral("Importando arquivos FINANCEIROS do Servidor da Ulmbrook..."),
                     int(lista.size()));
    try {
        for (const QString& entrada : std::as_const(lista)) {
            // A refusal from the progress object stops the batch; files fetched so far stay in the
            // local folder.
            if (!progresso.Avanca()) {
                progresso.Fecha();
                return false;
            }
            ftp.Baixa(caminhoServidor(entrada), PastaFTPUlmbrook() + NomeArquivoEntradaUlmbrook(entrada));
        }
    } catch (const EErroFTP&) {
        progresso.Fecha();
        return false;
    }
    // Reached only when every file has arrived, so the stored mode is one that has just worked for
    // a whole batch.
    GravaFTPPassivo();
    progresso.Fecha();
    return true;
}

bool ImportaArquivosBaixados(TvdConnection& conexao, const QStringList& lista) {
    TInteracaoImportacao silenciosa;
    silenciosa.silencioso = true;
    for (const QString& entrada : lista) {
        // The same function named the local file during the download, so both places must change
        // together or the import will not find it.
        const QString nome = NomeArquivoEntradaUlmbrook(entrada);
        const QString caminho = PastaFTPUlmbrook() + nome;
        const bool ok = TipoArquivoUlmbrook(nome) == QLatin1Char('F') ? ImportaArquivoFinanceiro(conexao, caminho, silenciosa)
                                                                       : ImportaArquivoRacao(conexao, caminho, silenciosa);
        if (!ok) return false;
    }
    return true;
}

void ApagaArquivosFTP(TClienteFTP& ftp, const QStringList& lista) {
    for (const QString& entrada : lista) {
        // The try is inside the loop, so an entry that cannot be deleted does not keep the later
        // ones from being tried.
        try {
            ftp.Apaga(caminhoServidor(entrada));
            FTPArquivosApagados = true;
        } catch (const EErroFTP&) {
            FTPArquivosApagados = false;
        }
    }
}

void ApagaArquivoFTP(TClienteFTP& ftp, const QString& nomeArquivo) {
    try {
        // Leaves FTPArquivosApagados alone, so the reminders still see the outcome of the last
        // ApagaArquivosFTP.
        ftp.Apaga(kPastaServidor + NomeArquivoEntradaUlmbrook(nomeArquivo));
    } catch (const EErroFTP&) {
    }
}

void GravaFTPPassivo() { IniSistema().WriteBool(QStringLiteral("FTP"), QStringLiteral("passive"), FTPPassivo); }

// Only returns the stored mode and does not assign FTPPassivo; a missing entry reads as true, the
// value the variable starts with.
bool LeFTPPassivo() { return IniSistema().ReadBool(QStringLiteral("FTP"), QStringLiteral("passive"), true); }
