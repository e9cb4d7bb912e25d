[04/12/2026]
SET TERM ^ ;
EXECUTE SCRIPT "../sql/procedures/sp_formatfloat.sql"^
EXECUTE SCRIPT "../sql/procedures/sp_formatdate.sql"^
SET TERM ; ^
@

[03/12/2026]
EXECUTE SCRIPT "Esquema/LinhasIniciais.sql";
@

[02/12/2026]
EXECUTE SCRIPT "Esquema/Procedimentos.sql";
EXECUTE SCRIPT "Esquema/Gatilhos.sql";
@

[01/12/2026]
EXECUTE SCRIPT "Esquema/Geradores.sql";
EXECUTE SCRIPT "Esquema/Tabelas.sql";
EXECUTE SCRIPT "Esquema/Indices.sql";
EXECUTE SCRIPT "Esquema/ChavesEstrangeiras.sql";
@
