#include "support/CriacaoBancoTeste.h"

#include "core/db/AtualizacaoBanco.h"
#include "core/db/Conexao.h"
#include "core/db/MetodosBanco.h"
#include "core/db/PreparaBanco.h"
#include "core/db/vdConnection.h"

#include <QFile>
#include <QTemporaryDir>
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

struct TCriacaoGuardada {
    QTemporaryDir pasta;
    QString Arquivo() const { return pasta.filePath(QStringLiteral("criado.fdb")); }
};

TCriacaoGuardada& guardada() {
    static TCriacaoGuardada g;
    return g;
}

void atualizaReaproveitando(const TRetornoPreparaBanco& preparo) {
    const QString novo = bancoLocalVazio();
    const QString copia = guardada().Arquivo();
    if (!novo.isEmpty() && QFile::exists(copia)) {
        QFile::remove(novo);
        if (!QFile::copy(copia, novo)) throw std::runtime_error("cópia do banco criado falhou");
        QFile::setPermissions(novo, QFile::ReadOwner | QFile::WriteOwner);
    }
    AtualizaBancoNaPartida(preparo);
    // Kept only whole: a copy that failed half-way is never offered to the next start.
    if (!novo.isEmpty() && !QFile::exists(copia) && QFile::copy(novo, copia + QStringLiteral(".parcial")))
        QFile::rename(copia + QStringLiteral(".parcial"), copia);
}

}  // namespace

void ReaproveitaCriacaoDoBanco() { DefineAtualizacaoBanco(atualizaReaproveitando); }
