#pragma once
// Materials of the farm store (emrMaterial) as the registration form needs them, without a
// window: the checks in the order the form runs them, the save with the opening stock and
// minimum stock of every farm, the alteration of the current farm's rows and the exclusion.
#include <QString>
#include <QStringList>

#include <array>

class TvdConnection;

// What the form saves.
struct TMaterial {
    QString cdMaterial;
    QString nmMaterial;
    QString cdConta;  // empty: none
    // Reprodução, Maternidade, Pré-Creche, Creche, Recria, Terminação
    std::array<bool, 6> fases{};
    bool inativo = false;
    double qtEstoqueInicial = 0, vlCustoInicial = 0, qtEstoqueMinimo = 0;
};

// The current farm's values loaded with the record, against which an alteration is checked.
struct TMaterialCarregado {
    double qtEstoqueInicial = 0, vlCustoInicial = 0, qtEstoqueMinimo = 0;
};

// A refused value: the message (with its values) and the field to focus.
enum class TCampoMaterial { Nenhum, Nome, Fases, CustoInicial };
struct TRecusaMaterial {
    QString mensagem;
    QStringList valores;
    TCampoMaterial campo = TCampoMaterial::Nenhum;
    explicit operator bool() const { return !mensagem.isEmpty(); }
};

// Another material (any farm) with the same trimmed name; cdMaterial is the record's own key
// (empty when including).
bool MaterialJaCadastrado(TvdConnection& conexao, const QString& nome, const QString& cdMaterial);
// The form's own checks after the required fields: the name, the phases, then the cost.
TRecusaMaterial ValidaMaterial(TvdConnection& conexao, const TMaterial& m);

// Movements other than opening stock, of any farm.
bool MaterialEmUso(TvdConnection& conexao, const QString& cdMaterial);
// "(Compra, Venda, Consumo)", the operations that keep a material.
QString OperacoesMaterialEmUso();

// The material with the current farm's opening launch and minimum stock, and the zero rows of
// every other farm. Runs inside the caller's transaction; cdMaterial is the new key.
void InsereMaterial(TvdConnection& conexao, const TMaterial& m);
// The material; the current farm's minimum stock and opening launch only when they changed.
void AlteraMaterial(TvdConnection& conexao, const TMaterial& m, const TMaterialCarregado& carregado);
// The opening launches and minimum rows of every farm (the caller deletes the material row);
// raises nothing: the caller asks MaterialEmUso first.
void ExcluiLancamentosMaterial(TvdConnection& conexao, const QString& cdMaterial);
