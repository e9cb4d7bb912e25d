#pragma once
// What the main window does when the database has no farm yet: offer the first-run
// options or go straight to the creation of the first farm; and the creation itself.
#include <QString>
#include <functional>

class TvdConnection;

enum class TEntradaInicial {
    Normal,      // the database has farms: the ordinary login
    Opcoes,      // the first-run options (demonstration, own farm, restore)
    CriaGranja,  // an integrator's or customer's installation: straight to the first farm
};
TEntradaInicial DecideEntradaInicial(int granjas, bool integradoraConfigurada, bool formCustomExiste);

// The choice made in the first-run options.
enum class TOpcaoEntradaSistema { Demonstracao, NovaGranja, RestaurarCopia, Cancelar };

// After the farm creation was cancelled: the demonstration farm opens, unless the
// installation belongs to an integrator or a customer, where the program ends.
bool AbreDemonstracaoAposCancelar(bool integradoraConfigurada, bool formCustomExiste);

// A new farm named `nome`, with the settings and goals of the model row 0; answers its code.
// Raises EvdErro when the name is blank or already used.
int CriaNovaGranja(TvdConnection& conexao, const QString& nome);

// Inserts farm `cdEmpresa` named `nome` as a copy of the model farm 0 (its emrEmpresa and
// emrMetaSuino rows), inside the caller's transaction.
void CopiaGranjaModelo(TvdConnection& conexao, int cdEmpresa, const QString& nome);

// The further starting rows of a new farm, which the herd layer hands in when it loads (its
// copies of farm 0's settings, opening stocks, shares and access); CopiaGranjaModelo runs them
// after the farm and goal rows, in the same transaction.
using TPassosNovaGranja = std::function<void(TvdConnection& conexao, int cdEmpresa)>;
void DefinePassosNovaGranja(TPassosNovaGranja passos);
