#pragma once
// Windows are opened by name: "T" + name is looked up in this registry after the
// name has passed through the customer's replacement pairs of form.custom.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

using TFabricaFormulario = std::function<QWidget*(QWidget* dono)>;

class TRegistroFormularios {
public:
    static void RegisterClass(const QString& nomeClasse, TFabricaFormulario fabrica);
    static bool Registrada(const QString& nomeClasse);
    // Takes a class out again (a test's stand-in).
    static void RemoveClass(const QString& nomeClasse);
    // Null when the class is not registered.
    static QWidget* Cria(const QString& nomeClasse, QWidget* dono);
    // The maker registered under the name (empty when none), so a stand-in can be put back.
    static TFabricaFormulario Fabrica(const QString& nomeClasse);
    static QStringList Classes();
};

// Registers a form class at start: MIREL_REGISTRA_FORM(TfmrMenu)
#define MIREL_REGISTRA_FORM(Classe)                                                                     \
    static const bool registro_##Classe = (TRegistroFormularios::RegisterClass(                         \
        QStringLiteral(#Classe), [](QWidget* dono) -> QWidget* { return new Classe(dono); }), true)

// form.custom in the data folder: "standard;customer" per line.
void CarregaFormulariosPersonalizados();
// The replacement of a standard form name (first pair wins; case ignored); the name itself otherwise.
QString RetornaNomeFormMapeado(const QString& nome);
// A form name, as the program calls it, whose window is part of this build (after form.custom).
bool FormularioDisponivel(const QString& nome);
// What the user reads where a window is not part of this build yet.
QString MensagemFuncaoIndisponivel();
// "Classe de Fomulário (T<nome>) não registrada!"
QString MensagemClasseNaoRegistrada(const QString& nome);
