#pragma once
// The integrator of the installation and the partner systems it may exchange data with.
#include <QString>

class TvdConnection;

// Integrator names as stored in emrConfigIntegradora (compared ignoring case).
namespace Integradoras {
inline const QString Particular = QStringLiteral("PARTICULAR");
inline const QString Quenda = QStringLiteral("QUENDA");
inline const QString Brisca = QStringLiteral("Brisca");
inline const QString Varnel = QStringLiteral("Varnel");
inline const QString Galdren = QStringLiteral("Galdren");
inline const QString Pollenta = QStringLiteral("Pollenta");
inline const QString Orvisto = QStringLiteral("Orvisto");
inline const QString Ulmbrook = QStringLiteral("ULMBROOK");
}  // namespace Integradoras

// The farm's integrator name (GranjaRebanho) equals the constant, ignoring case.
bool EhIntegradora(const QString& nome);
// The key of a stored name: empty "PARTICULAR", QUENDA "Kelbo", ULMBROOK "TRIALIS",
// Brisca "Norvia", Galdren "Brevan", Orvisto "Orvisto", any other the name upper-cased.
QString ChaveIntegradora(const QString& nomeArmazenado);
// Reads the name; a failing read counts as an independent farm ("PARTICULAR").
QString RetornaIntegradora(TvdConnection& conexao);
// The available integration systems (all, or the one code when not negative); false unless
// the database is Firebird and there are rows. `nomes` joins nmSistema by CR LF.
bool RetornaSistemasIntegracao(TvdConnection& conexao, int codigo, QString& nomes);
// The low-birth-weight column label by integrator.
QString RetornaRotuloBaixoPeso();
