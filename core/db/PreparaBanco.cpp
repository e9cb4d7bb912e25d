/*
 * Brings the configured Firebird database into being before the main window opens it, then hands
 * over to the schema update. PreparaBancoLocal takes the connection set up at start, splits its
 * path into host and file, and for a path without a host lets DecideBancoLocal choose between
 * opening, creating, asking and refusing. The update is a callback kept here:
 * DefineAtualizacaoBanco has to run before PreparaBancoLocal, otherwise the update step is
 * silently skipped. The message functions only build texts and show nothing.
 */
#include "core/db/PreparaBanco.h"

#include "core/db/Conexao.h"
#include "core/db/MetodosBanco.h"
#include "core/db/CriaBancoFirebird.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/text/MensagensVd.h"
#include "core/util/Excecoes.h"

#include <QDir>
#include <QFileInfo>

// The static lives inside the function, so it is built at first use and can be set from any
// start-up code; it stays empty until then.
static std::function<void(const TRetornoPreparaBanco&)>& atualizacaoBanco() {
    static std::function<void(const TRetornoPreparaBanco&)> f;
    return f;
}

void DefineAtualizacaoBanco(std::function<void(const TRetornoPreparaBanco&)> atualizacao) {
    atualizacaoBanco() = std::move(atualizacao);
}

QString MensagemFalhaConexao(const QString& detalhe) {
    QString texto = msg_eErroConexaoBD;
    // Before the texts are loaded (a failure at the very start) the Portuguese text still stands.
    if (texto.isEmpty())
        texto = QStringLiteral("O sistema não conseguiu conectar-se ao banco de dados.\r\r") + MensagensDetalhe::AvisoManutencao();
    // A blank line parts the detail from the message, unless the message already brings its own
    // line end.
    if (!texto.endsWith(QLatin1Char('\n')) && !texto.endsWith(QLatin1Char('\r'))) texto += QStringLiteral("\r\n\r\n");
    // The engine's text is for support: one line at the end.
    return texto + QStringLiteral("Detalhe: ") + QString(detalhe).replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

QString MensagemBancoInexistente(const QString& caminho) {
    return QStringLiteral("O banco de dados \"%1\" não foi encontrado.\r\r"
                          "Se ele está em outro computador ou em um disco removível, verifique a conexão e abra o "
                          "Mirel novamente.\r\rDeseja criar um banco de dados novo, vazio, neste local?")
        .arg(QDir::toNativeSeparators(caminho));
}

// The order of the tests matters: an existing file is opened even at the first start, and the
// folder is looked at only when the configuration was already there.
TDecisaoBanco DecideBancoLocal(bool bdConfigExistia, const QString& arquivo) {
    const QFileInfo info(arquivo);
    if (info.exists()) return TDecisaoBanco::Abrir;
    if (!bdConfigExistia) return TDecisaoBanco::Criar;
    if (!info.absoluteDir().exists()) return TDecisaoBanco::PastaInexistente;
    return TDecisaoBanco::Perguntar;
}

bool PreparaBancoLocal(const TRetornoPreparaBanco& retorno) {
    IConexaoPtr c = ConexaoConfigurada();
    // With no configured database or one of another kind there is nothing to create, and the
    // registered update is not run either.
    if (!c || c->RetornaTipoBanco() != 3) return true;
    const TLocalBancoFirebird local = TvdConnection::DecompoeCaminho(c->RetornaCaminhoBanco());
    // A path with a host names a file on the server, which cannot be tested from here: creation is
    // skipped, the update below still runs.
    if (local.host.isEmpty()) {
        switch (DecideBancoLocal(BDConfigExistiaAoIniciar(), local.arquivo)) {
        case TDecisaoBanco::Abrir: break;
        case TDecisaoBanco::Criar:
            if (retorno.progresso) retorno.progresso(0, 1, QStringLiteral("Criando o banco de dados..."));
            CriaBancoFirebird(local.arquivo, c->RetornaUsuario(), c->RetornaSenha());
            break;
        case TDecisaoBanco::Perguntar:
            // A missing callback counts as a refusal, so no database is created without a yes.
            if (!retorno.confirmaCriacao || !retorno.confirmaCriacao(local.arquivo)) return false;
            CriaBancoFirebird(local.arquivo, c->RetornaUsuario(), c->RetornaSenha());
            break;
        case TDecisaoBanco::PastaInexistente: {
            const QString texto =
                QStringLiteral("A pasta \"%1\" do banco de dados não existe.").arg(QFileInfo(local.arquivo).absolutePath());
            GravaLogConexao(c->RetornaCaminhoBanco(), texto);
            throw EErroConexao(texto);
        }
        }
    }
    if (atualizacaoBanco()) atualizacaoBanco()(retorno);
    return true;
}
