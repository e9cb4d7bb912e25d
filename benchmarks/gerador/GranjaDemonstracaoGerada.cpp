/*
 * Registers a herd generator with the demonstration farm code during static initialisation. When
 * that generator is called, it turns forced writes off, generates the farm, logs the summary and
 * keeps it for UltimoResumoDemonstracao, then turns forced writes back on as it leaves.
 */
#include "benchmarks/gerador/GranjaDemonstracaoGerada.h"

#include "core/db/ServicoFirebird.h"
#include "core/db/vdConnection.h"
#include "core/app/GranjaDemonstracao.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"

namespace {

std::optional<TResumoGranja>& ultimo() {
    static std::optional<TResumoGranja> r;
    return r;
}

// The write mode is changed through the services with no attachment of ours open: changing it
// under an open attachment has left that attachment without its file on some machines.
void mudaEscrita(TvdConnection& conexao, const QString& arquivo, const QString& usuario, const QString& senha, bool sincrona) {
    conexao.Close();
    try {
        DefineEscritaSincrona(arquivo, usuario, senha, sincrona);
    } catch (...) {
        // Reopens before rethrowing, so that the caller still has an open connection when the mode
        // change is refused.
        conexao.Open();
        throw;
    }
    conexao.Open();
}

void geraRebanho(TvdConnection& conexao, const QString& arquivo, const QString& usuario, const QString& senha,
                 const TProgressoDemonstracao& progresso) {
    // written without forced writes, which go back on before anyone uses the file
    bool assincrona = false;
    try {
        mudaEscrita(conexao, arquivo, usuario, senha, false);
        // Stays false after a failure, so volta then leaves the write mode alone.
        assincrona = true;
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("Granja demonstração: escrita assíncrona recusada: ") + MensagemDaExcecao(e));
    }
    struct TVolta {
        bool ligar;
        TvdConnection& conexao;
        QString arquivo, usuario, senha;
        ~TVolta() {
            if (!ligar) return;
            // This also runs while an exception from GeraGranja unwinds, when a second one
            // escaping would end the program, so a std::exception is only logged.
            try {
                mudaEscrita(conexao, arquivo, usuario, senha, true);
            } catch (const std::exception& e) {
                GravaLogSQL(QStringLiteral("Granja demonstração: escrita síncrona recusada: ") + MensagemDaExcecao(e));
            }
        }
    } volta{assincrona, conexao, arquivo, usuario, senha};
    TProgressoGerador passos;
    if (progresso)
        passos = [&progresso](const QDate&, int feitos, int total) { progresso(feitos, total, EtapaGerandoRebanhoDemonstracao); };
    const TResumoGranja r = GeraGranja(conexao, ParametrosGranjaDemonstracao(), passos);
    for (const QString& l : DescreveResumoGranja(r)) GravaLogSQL(QStringLiteral("Granja demonstração: ") + l);
    // Reached only when generation has finished; after a throw, the summary of an earlier run
    // stays.
    ultimo() = r;
}

// Initialising this constant performs the registration; the comma operator merely gives it a bool
// value.
const bool registrado = (DefineRebanhoDemonstracao(&geraRebanho), true);

}  // namespace

TParametrosGranja ParametrosGranjaDemonstracao() {
    TParametrosGranja p;
    p.matrizes = 200;
    p.anos = 2;
    p.semente = 2024;
    p.fim = QDate(2025, 6, 30);
    p.cdEmpresa = 1;
    p.nomeGranja = NomeGranjaDemonstracao;
    return p;
}

std::optional<TResumoGranja> UltimoResumoDemonstracao() { return ultimo(); }
