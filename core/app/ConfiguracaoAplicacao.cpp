/*
 * Builds the process-wide connection setup from the ini file and hangs it on vdAplicacao.
 * Configura fills one shared state with the system, the ini file, the connection description and
 * two controllers, then gives vdAplicacao callbacks that lead back to those controllers. Finaliza
 * takes this apart, and Reconfigura runs both with the same system. The pointer accessors return
 * null before Configura and, apart from RetornaSistema, after Finaliza too, so a raw pointer from
 * them must not be kept across a reconfiguration.
 */
#include "core/app/ConfiguracaoAplicacao.h"

#include "core/util/Pastas.h"
#include "core/app/vdAplicacao.h"
#include "core/db/MetodosBanco.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/util/IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// conexao is created with a raw pointer to bdConfig, so the order of the members matters: they are
// destroyed from last to first, which lets the controllers and conexao go before the ini file at
// program end.
struct Estado {
    ISistemaPtr sistema;
    std::unique_ptr<TIniFile> bdConfig;
    IConexaoPtr conexao;
    std::unique_ptr<TConexaoController> controller;
    std::unique_ptr<TConexaoControllerDemo> controllerDemo;
    bool bdConfigExistia = false;
};
Estado& estado() {
    static Estado e;
    return e;
}
}  // namespace

void TConfiguracaoAplicacao::Inicializa(const std::vector<Procedimento>& procedimentos) {
    ConfiguraComCallbacks(TFabricaSistema::GetSistemaExecutavel(), procedimentos);
}

// The procedures run after Configura, so they already find the connection and the controllers in
// place. Empty ones are skipped.
void TConfiguracaoAplicacao::ConfiguraComCallbacks(ISistemaPtr sistema, const std::vector<Procedimento>& procedimentos) {
    Configura(std::move(sistema));
    for (const auto& p : procedimentos)
        if (p) p();
}

void TConfiguracaoAplicacao::Configura(ISistemaPtr sistema) {
    Estado& e = estado();
    e.sistema = sistema;
    vdAplicacao.SetNomeSistema(sistema->GetTitulo());
    if (QCoreApplication::instance()) QCoreApplication::setApplicationName(sistema->GetTitulo());
    // Must be tested before UpdateFile below writes the file, or a first run would look like a
    // later one.
    e.bdConfigExistia = QFileInfo::exists(CaminhoBDConfig());
    e.bdConfig = std::make_unique<TIniFile>(CaminhoBDConfig());
    vdAplicacao.SetSistema(QString::number(sistema->GetCodigo()));
    // The database kind has to be set before CriaConexao, which receives it from vdAplicacao on
    // the next line.
    vdAplicacao.SeTvdDBType(CarregaConfiguracaoBanco(*e.bdConfig, sistema->GetSecaoConexao()));
    e.conexao = TFabricaConexao::CriaConexao(vdAplicacao.GetvdDBType(), e.bdConfig.get(), sistema);
    DefineArquivoLogConexao(e.conexao ? e.conexao->RetornaCaminhoBanco() : QString());
    e.controller = std::make_unique<TConexaoController>(e.conexao);
    e.controllerDemo = std::make_unique<TConexaoControllerDemo>(e.conexao);
    e.controller->MaximoTentativas = 2;
    e.controllerDemo->MaximoTentativas = 2;
    TConexaoController* principal = e.controller.get();
    TConexaoController* demo = e.controllerDemo.get();
    // The callbacks hold plain controller pointers and keep nothing alive, so they are valid only
    // as long as this pair of controllers.
    vdAplicacao.OnAbrirConexao = [principal](TvdConnection& c) { principal->Conecta(&c); };
    vdAplicacao.OnConfigurarConexao = [principal](TvdConnection& c) { principal->Configura(&c); };
    vdAplicacao.OnConfigurarConexaoDemo = [demo](TvdConnection& c) { demo->Configura(&c); };
    vdAplicacao.StringConexaoModelo =
        e.conexao ? e.conexao->RetornaStringConexao(e.conexao->RetornaCaminhoBanco()) : QString();
    e.bdConfig->UpdateFile();
}

// The callbacks are cleared first because they point into the controllers; the ini file goes last
// because the connection was given its address. The system stays in the state, where Reconfigura
// picks it up.
void TConfiguracaoAplicacao::Finaliza() {
    Estado& e = estado();
    vdAplicacao.OnAbrirConexao = nullptr;
    vdAplicacao.OnConfigurarConexao = nullptr;
    vdAplicacao.OnConfigurarConexaoDemo = nullptr;
    e.controller.reset();
    e.controllerDemo.reset();
    e.conexao.reset();
    e.bdConfig.reset();
}

// Without an earlier Configura the executable's own system is used. The procedures passed to
// Inicializa are not run again.
void TConfiguracaoAplicacao::Reconfigura() {
    ISistemaPtr s = estado().sistema ? estado().sistema : TFabricaSistema::GetSistemaExecutavel();
    Finaliza();
    Configura(s);
}

ISistemaPtr TConfiguracaoAplicacao::RetornaSistema() {
    return estado().conexao ? estado().conexao->RetornaSistema() : estado().sistema;
}

QString TConfiguracaoAplicacao::RetornaCaminhoBanco() {
    return estado().conexao ? estado().conexao->RetornaCaminhoBanco() : QString();
}

IConexaoPtr TConfiguracaoAplicacao::Conexao() { return estado().conexao; }
TConexaoController* TConfiguracaoAplicacao::Controller() { return estado().controller.get(); }
TConexaoController* TConfiguracaoAplicacao::ControllerDemo() { return estado().controllerDemo.get(); }
TIniFile* TConfiguracaoAplicacao::BDConfig() { return estado().bdConfig.get(); }
bool TConfiguracaoAplicacao::BDConfigExistia() { return estado().bdConfigExistia; }
