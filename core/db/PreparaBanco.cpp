#include "core/db/PreparaBanco.h"

#include "core/app/ConfiguracaoAplicacao.h"
#include "core/db/CriaBancoFirebird.h"
#include "core/db/vdConnection.h"

#include <QFileInfo>

static std::function<void()>& atualizacaoBanco() {
    static std::function<void()> f;
    return f;
}

void DefineAtualizacaoBanco(std::function<void()> atualizacao) { atualizacaoBanco() = std::move(atualizacao); }

void PreparaBancoLocal() {
    IConexaoPtr c = TConfiguracaoAplicacao::Conexao();
    if (!c || c->RetornaTipoBanco() != 3) return;
    const TLocalBancoFirebird local = TvdConnection::DecompoeCaminho(c->RetornaCaminhoBanco());
    if (local.host.isEmpty() && !QFileInfo::exists(local.arquivo))
        CriaBancoFirebird(local.arquivo, c->RetornaUsuario(), c->RetornaSenha());
    if (atualizacaoBanco()) atualizacaoBanco()();
}
