#include "support/CriacaoBancoTeste.h"

#include "support/ArquivoGuardado.h"
#include "support/BancoFazenda.h"

#include "core/db/AtualizacaoBanco.h"
#include "core/db/Conexao.h"
#include "core/db/MetodosBanco.h"
#include "core/db/PreparaBanco.h"
#include "core/db/vdConnection.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <stdexcept>

namespace {

// The database file of the start when it is a local one that has no table yet.
QString bancoLocalVazio() {
    IConexaoPtr c = ConexaoConfigurada();
    if (!c || c->RetornaTipoBanco() != 3) return {};
    const QString caminho = c->RetornaCaminhoBanco();
    if (!TvdConnection::DecompoeCaminho(caminho).host.isEmpty()) return {};
    TvdConnection conexao(QStringLiteral("teste-criacao-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    conexao.SetConnectionString(QStringLiteral("DbName=") + caminho);
    conexao.SetCredenciais(c->RetornaUsuario(), c->RetornaSenha());
    try {
        conexao.Open();
        return BancoVazio(conexao) ? TvdConnection::DecompoeCaminho(caminho).arquivo : QString();
    } catch (const std::exception&) {
        return {};  // the update itself reports it
    }
}

// Kept in the temp folder for every process of this test program (ctest runs each suite in its
// own): named by the scripts and by this build of the program, whose update code made it.
const TArquivoGuardado& arquivoGuardado() {
    static const TArquivoGuardado guardado = [] {
        const QFileInfo programa(QCoreApplication::applicationFilePath());
        QCryptographicHash h(QCryptographicHash::Sha1);
        h.addData(AssinaturaScriptsBanco());
        h.addData(programa.absoluteFilePath().toUtf8());
        h.addData(QByteArray::number(programa.lastModified().toMSecsSinceEpoch()));
        h.addData(QByteArray::number(programa.size()));
        return TArquivoGuardado(QStringLiteral("mirel-partida-"), h.result().toHex().left(16), QStringLiteral(".fdb"));
    }();
    return guardado;
}

void atualizaReaproveitando(const TRetornoPreparaBanco& preparo) {
    const QString novo = bancoLocalVazio();
    const TArquivoGuardado& copia = arquivoGuardado();
    if (!novo.isEmpty() && copia.Existe()) {
        QFile::remove(novo);
        if (!QFile::copy(copia.Caminho(), novo)) throw std::runtime_error("cópia do banco criado falhou");
        QFile::setPermissions(novo, QFile::ReadOwner | QFile::WriteOwner);
    }
    AtualizaBancoNaPartida(preparo);
    if (!novo.isEmpty() && !copia.Existe()) copia.Guarda(novo);
}

}  // namespace

void ReaproveitaCriacaoDoBanco() { DefineAtualizacaoBanco(atualizaReaproveitando); }
