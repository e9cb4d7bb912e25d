/*
 * Makes names for safety copies, sends a copy over the internet, lists the copies of a folder and
 * restores one into a working folder. The restore checks the path, copies the file, asks the user,
 * runs the engine and then validates the result on a separate connection. Its outcome travels in a
 * TBancoRestaurado whose restaurou becomes true only after the last check, while errors after the
 * first path check are thrown and shown in one handler. Folder paths are joined by plain
 * concatenation, so they must end in a slash.
 */
#include "maintenance/CopiasSeguranca.h"

#include "core/app/ComunicacaoParlavo.h"
#include "core/app/vdAplicacao.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/BackupFirebird.h"
#include "core/db/MetodosBanco.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Arquivos.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "core/util/Pastas.h"
#include "core/util/Produto.h"
#include "core/util/SistemaIni.h"
#include "maintenance/ManutencaoBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>

QString msgConfirmaRestauracao() {
    return QStringLiteral(
        "Essa cópia de segurança traz informações registradas ATÉ o dia %p.\r\rOs dados atuais do sistema serão totalmente "
        "substituídos pelos dados dessa cópia de segurança.\r\rDeseja prosseguir com a restauração?");
}
QString msgArquivoRestauracaoInvalido() { return QStringLiteral("O nome do arquivo selecionado é inválido ou inexistente."); }
QString msgExtensaoRestauracaoInvalida() {
    return QStringLiteral(
        "Extensão de arquivo inválida.\r\rSelecione um arquivo contendo uma extensão válida (\".fbk\", \".fbkz\")");
}
QString msgBancoNaoLocal() {
    return QStringLiteral("Seu banco de dados não é local e esse procedimento não pode ser realizado em rede.");
}
QString msgCopiaRestauracaoInexistente() {
    return QStringLiteral("A cópia de segurança selecionada não existe, favor selecionar uma cópia de segurança válida.");
}

// The serial is cleaned first because it becomes part of a file name: " 12/34 " on 5 March 2024 at
// 14:07:09 gives "Mirel_1234_05-03-24_14-07-09". A serial made only of refused characters, such as
// "...", counts as none.
QString NomePadraoCopia(const QString& serie, const QDateTime& agora) {
    const QString s = RemoveCaracteresRecusados(serie.trimmed());
    return QStringLiteral("Mirel_") + (s.isEmpty() ? QStringLiteral("sem_número_série") : s) + QLatin1Char('_') +
           agora.toString(QStringLiteral("dd-MM-yy_HH-mm-ss"));
}

bool CaractereRecusadoNomeCopia(QChar c) { return QStringLiteral("\"./:<>?\\|").contains(c); }

QString RemoveCaracteresRecusados(const QString& nome) {
    QString r;
    // Control characters, those below code 32, are dropped along with the refused ones: "a:b"
    // followed by a tab and "c" gives "abc".
    for (QChar c : nome)
        if (!CaractereRecusadoNomeCopia(c) && c.unicode() >= 32) r += c;
    return r;
}

bool PastaAceitaCopia(const QString& pasta) {
    const QFileInfo info(pasta);
    // The order matters: the write test is reached only for a path that is not blank and is an
    // existing folder.
    return !pasta.trimmed().isEmpty() && info.isDir() && PastaGravavel(info.absoluteFilePath());
}

QString EnviaCopiaInternet(TvdConnection* conexao, const QString& arquivoCopia, const QDateTime& agora) {
    // Only the suite's own communication program sends copies: no outside uploader is started.
    if (!Parlavo::ProgramaExiste()) {
        MensagemErro(Parlavo::MensagemUtilitarioAusente(), {QStringLiteral("ftp.exe")});
        return {};
    }
    const QString temp = RetornaPastaTemp();
    // Hidden and system files are listed too, so they are also removed; subfolders stay. The copy
    // to be sent must therefore lie outside this folder, or it would be deleted before it is
    // copied.
    for (const QFileInfo& f : QDir(temp).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (f.suffix().compare(QLatin1String("INI"), Qt::CaseInsensitive) != 0) QFile::remove(f.absoluteFilePath());
    // The time makes the name differ from one second to the next, for example
    // "ArquivoEnvio20240305140709.fbk".
    const QString envio = temp + QStringLiteral("ArquivoEnvio") + agora.toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('.') +
                          QFileInfo(arquivoCopia).suffix();
    // QFile::copy refuses an existing target, so a file already standing under this name is used
    // as it is.
    if (!QFileInfo::exists(envio) && !QFile::copy(arquivoCopia, envio)) {
        MensagemErro(msgFalhaCopia(), {QStringLiteral("Não foi possível copiar \"%1\" para \"%2\".").arg(arquivoCopia, envio)});
        return {};
    }
    const Parlavo::TInstalacao inst = Parlavo::InstalacaoDoBanco(conexao);
    // The send file stays on disk whether the send starts or not; only a successful start gives
    // its path back.
    if (!Parlavo::EnviaBackup(conexao, vdAplicacao.GetEmpresa(), inst, envio, NomeEnvioCopia(inst.serie, arquivoCopia), false)) return {};
    return envio;
}

QList<TArquivoCopia> ListaCopiasPasta(const QString& pasta, TvdDBType tipo) {
    const QStringList extensoes = tipo == TvdDBType::vddbtypeMSAccess ? QStringList{QStringLiteral("cpa")}
                                                                      : QStringList{QStringLiteral("fbk"), QStringLiteral("fbkz")};
    QList<TArquivoCopia> r;
    for (const QFileInfo& f : QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (extensoes.contains(f.suffix(), Qt::CaseInsensitive)) r.append({f.fileName(), f.lastModified()});
    OrdenaCopias(r, false);
    return r;
}

void OrdenaCopias(QList<TArquivoCopia>& copias, bool porNome) {
    // The sort is stable, so entries that compare equal keep the order they came in.
    std::stable_sort(copias.begin(), copias.end(), [porNome](const TArquivoCopia& a, const TArquivoCopia& b) {
        if (!porNome) {
            // to the minute, as the list shows it: two copies of one day stand newest first
            const QDateTime da = a.data.addSecs(-a.data.time().second()), db = b.data.addSecs(-b.data.time().second());
            if (da != db) return da > db;
        }
        // Reached directly when sorting by name, and as the tie-break when the dates are equal.
        return a.nome.compare(b.nome, Qt::CaseInsensitive) < 0;
    });
}

// Looks only at what follows the last dot, in any letter case: "copia.2024.fbkz" is FBKZ. A name
// without a known extension is NONE.
TExtensaoBackup ExtensaoBackup(const QString& arquivo) {
    const QString e = QFileInfo(arquivo).suffix().toUpper();
    if (e == QLatin1String("FBK")) return TExtensaoBackup::FBK;
    if (e == QLatin1String("FBKZ")) return TExtensaoBackup::FBKZ;
    if (e == QLatin1String("CPA")) return TExtensaoBackup::CPA;
    return TExtensaoBackup::NONE;
}

// A folder is refused like a missing file. CPA is a known extension but is turned away here with
// NONE, as only the two Firebird kinds can be restored.
QString VerificaArquivoRestauracao(const QString& arquivo) {
    if (arquivo.trimmed().isEmpty() || !QFileInfo(arquivo).isFile()) return msgArquivoRestauracaoInvalido();
    const TExtensaoBackup e = ExtensaoBackup(arquivo);
    if (e != TExtensaoBackup::FBK && e != TExtensaoBackup::FBKZ) return msgExtensaoRestauracaoInvalida();
    return {};
}

QString PastaRestauracao() { return Pastas::Dados() + QStringLiteral("Restore/"); }

namespace {

// The progress callback is optional, and positions are always out of 100.
void medidor(const TRetornoMotorBackup& r, int posicao) {
    if (r.medidor) r.medidor(posicao, 100);
}

// The checks on a connection of its own, which is closed before the file moves anywhere.
void validaRestaurado(const QString& arquivo, const TRetornoMotorBackup& retorno) {
    auto conexao = AbreConexaoManutencao(arquivo);
    // Closes the connection on every way out, a throw included, so that the handler in
    // RecuperaCopia can delete the file without this connection holding it.
    struct TFecha {
        TvdConnection& c;
        ~TFecha() { c.Close(); }
    } fecha{*conexao};
    try {
        ValidaSistemaBanco(*conexao);
    } catch (const EvdErroBanco&) {
        // an unreadable user table is left to the release check
    }
    medidor(retorno, 1);
    try {
        // A database error here is reported as a corrupted file; an exception of another type goes
        // up with its own message.
        ValidaReleaseBanco(*conexao);
    } catch (const EvdErroBanco&) {
        throw EvdErro(msgArquivoCorrompido());
    }
    medidor(retorno, 2);
    try {
        // Clears the logged-in mark that a copy taken during use would bring along. A failure is
        // ignored and does not spoil the restore.
        conexao->ExecutaComando(QStringLiteral("UPDATE evdUsuario SET flLogado = 'N'"), QStringLiteral("Restauração"));
    } catch (const std::exception&) {
    }
    medidor(retorno, 3);
}

}  // namespace

TBancoRestaurado RecuperaCopia(TvdConnection& atual, const QString& arquivo, const TRetornoMotorBackup& retorno) {
    TBancoRestaurado r;
    // Comes before the working folder is cleared, so a bad path leaves the previous contents of
    // that folder alone.
    if (const QString erro = VerificaArquivoRestauracao(arquivo); !erro.isEmpty()) {
        MensagemErro(erro);
        return r;
    }
    const QString pasta = PastaRestauracao();
    ExcluiPasta(pasta, true, true);
    QDir().mkpath(pasta);
    const QString copiaBackup = pasta + QFileInfo(arquivo).fileName();
    r.tipoRestaurado = TvdDBType::vddbtypeFirebird;
    r.tipoAtual = vdAplicacao.GetvdDBType();
    r.bancoAtual = ArquivoBancoConexao(atual);
    const QString caminhoBanco = r.bancoAtual;
    try {
        if (r.bancoAtual.isEmpty() || !BancoLocal()) throw EvdErro(msgBancoNaoLocal());
        // Looks again although the path was checked above, because clearing the working folder in
        // between removes a source that stood inside it.
        if (!QFileInfo::exists(arquivo)) throw EvdErro(msgCopiaRestauracaoInexistente());
        // QFile::copy does not overwrite, so a file of the same name has to go first.
        QFile::remove(copiaBackup);
        if (!QFile::copy(arquivo, copiaBackup))
            throw EvdErro(QStringLiteral("Não foi possível copiar \"%1\" para \"%2\".").arg(arquivo, copiaBackup));
        {
            // the copy keeps the date the question shows
            QFile f(copiaBackup);
            if (f.open(QIODevice::ReadWrite)) f.setFileTime(QFileInfo(arquivo).lastModified(), QFileDevice::FileModificationTime);
        }
        const QString data = QFileInfo(copiaBackup).lastModified().toString(QStringLiteral("dd/MM/yyyy"));
        // Any answer other than 6 leaves without an error message and before the engine is
        // started.
        if (MensagemConfirmacao(msgConfirmaRestauracao(), {data}) != 6) return r;
        if (retorno.estado) retorno.estado({}, QStringLiteral("Restaurando cópia de segurança..."));
        if (retorno.medidor) retorno.medidor(0, 100);
        // Takes the current database's name without its last extension: "bd.mr.fdb" becomes
        // "bd.mr.FDB" in the working folder.
        const QString destino = pasta + QFileInfo(r.bancoAtual).completeBaseName() + QStringLiteral(".FDB");
        TAcompanhamentoMotor acompanhamento(retorno, TamanhoBanco(atual));
        try {
            ExecutaRestauracao(destino, QString(), copiaBackup, destino, {atual.Usuario(), atual.Senha()}, &acompanhamento);
        } catch (const ECopiaOutroSistema& e) {
            GravaLogConexao(caminhoBanco, QStringLiteral(">> Erro Backup/Restore: ") + e.Mensagem());
            // This handler must stand before the general one, which would otherwise catch the same
            // exception and call the file corrupted. The message names the copy's system and then
            // the session's.
            throw EvdErro(SubstituiParametros(msgSistemaDiferente(), {RetornaNomeSistema(e.CdSistema()),
                                                                     RetornaNomeSistema(Sessao().cdSistema.trimmed().toInt())}));
        } catch (const std::exception& e) {
            // The real cause goes to the log only; the user sees the general message.
            GravaLogConexao(caminhoBanco, QStringLiteral(">> Erro Backup/Restore: ") + MensagemDaExcecao(e));
            throw EvdErro(msgArquivoCorrompido());
        }
        // Set once the engine has finished, because the handler below deletes whatever file this
        // names.
        r.bancoRestaurado = destino;
        medidor(retorno, 100);

        TIniFile ini(pasta + QStringLiteral("BD_CONFIG_AUX.INI"));
        const QString secao = RetornaSecaoConexaoSistemaAtual();
        const QFileInfo restaurado(destino);
        if (!ini.WriteString(secao, QStringLiteral("BD"), RetornaTextoTipoBanco(r.tipoRestaurado)) ||
            !ini.WriteString(secao, QStringLiteral("NomeArquivo"), restaurado.fileName()) ||
            !ini.WriteString(secao, QStringLiteral("CaminhoArquivo"), restaurado.absolutePath() + QLatin1Char('/')))
            throw EvdErro(QStringLiteral("Não foi possível gravar \"%1\".").arg(ini.FileName()));

        // The meter starts over for the validation: 0, then 1, 2 and 3 after its steps, then 100.
        medidor(retorno, 0);
        if (retorno.estado) retorno.estado({}, Traduz(QStringLiteral("Validando cópia de segurança..."), QStringLiteral("VALIDA_BACKUP")));
        validaRestaurado(destino, retorno);
        medidor(retorno, 100);
        r.restaurou = true;
    } catch (const std::exception& e) {
        r.restaurou = false;
        // Tries up to five times with 200 ms after each failure, so it waits about one second at
        // most.
        if (!r.bancoRestaurado.isEmpty()) {
            // the engine may hold the file a moment longer
            for (int i = 0; i < 5 && QFileInfo::exists(r.bancoRestaurado) && !QFile::remove(r.bancoRestaurado); ++i)
                QThread::msleep(200);
        }
        if (retorno.esconde) retorno.esconde();
        MensagemErro(MensagemDaExcecao(e));
    }
    return r;
}
