// The cases of host_cases.c, called from C# through P/Invoke, written out as the same
// transcript: one line per call with its status and every value it gave. Handles are
// IntPtr, size_t is UIntPtr, texts go in as bytes and a count. Built by Mono's mcs and run by
// its runtime; host_cases_csharp.exe.config maps "VEXLOUtils" to the library under test.
using System;
using System.Runtime.InteropServices;
using System.Text;
using System.Text.RegularExpressions;

[StructLayout(LayoutKind.Sequential)]
struct ProcessUnit
{
    public int Word0, Word1, Word2;
    public IntPtr Text;
    public int Word4, Word5, Word6;
}

// VEXLOR_FEATURE: natural alignment puts every double on 8 bytes, as the C header does.
[StructLayout(LayoutKind.Sequential)]
struct Record
{
    public int Fid;
    public IntPtr Name, Name2;
    public int Type, TipGroup;
    public uint NumIncludedFeatureIds;
    public IntPtr IncludedFeatureIds;
    public uint NumProcessingUnits;
    public IntPtr ProcessingUnits;
    public double Length;
    public uint NumLineDirection;
    public IntPtr LineDirection;
    public double Area, FormLength;
    public uint NumPatchDirection;
    public IntPtr PatchDirection;
    public double Reserved1, Reserved2;
    public uint NumBBox;
    public IntPtr BBox;
}

delegate int TextCall(IntPtr handle, byte[] buffer, UIntPtr capacity, ref UIntPtr size);
delegate int IntCall(IntPtr handle, ref int value);
delegate int DoubleCall(IntPtr handle, ref double value);
delegate int IntsCall(IntPtr handle, [In, Out] int[] values, UIntPtr capacity, ref UIntPtr count);
delegate int DoublesCall(IntPtr handle, [In, Out] double[] values, UIntPtr capacity, ref UIntPtr count);
delegate int UnitsCall(IntPtr handle, [In, Out] ProcessUnit[] values, UIntPtr capacity, ref UIntPtr count);

static class C
{
    const string L = "VEXLOUtils";
    const CallingConvention Cdecl = CallingConvention.Cdecl;

    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version();
    [DllImport(L, CallingConvention = Cdecl)] public static extern IntPtr vexlo_version_string();
    [DllImport(L, CallingConvention = Cdecl)] public static extern IntPtr vexlo_status_text(int status);
    [DllImport(L, CallingConvention = Cdecl)] public static extern IntPtr vexlo_last_error();
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_last_error_status();
    [DllImport(L, CallingConvention = Cdecl)] public static extern void vexlo_clear_last_error();
    [DllImport(L, CallingConvention = Cdecl)] public static extern void vexlo_record_free_buffers(ref Record record);

    // Line feature.
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_create(out IntPtr line);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_create_with_values(double length, byte[] name, UIntPtr size, int type, out IntPtr line);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_create_from_record(ref Record record, out IntPtr line);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_copy(IntPtr line, out IntPtr copy);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_assign(IntPtr target, IntPtr source);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_destroy(IntPtr line);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_init(IntPtr line);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_to_record(IntPtr line, ref Record record);
    [DllImport(L, CallingConvention = Cdecl, EntryPoint = "vexlo_line_feature_to_record")] public static extern int vexlo_line_feature_to_null_record(IntPtr line, IntPtr record);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_name(IntPtr line, byte[] buffer, UIntPtr capacity, ref UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_name(IntPtr line, byte[] name, UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_type(IntPtr line, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_type(IntPtr line, int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_fid(IntPtr line, ref int value);
    [DllImport(L, CallingConvention = Cdecl, EntryPoint = "vexlo_line_feature_fid")] public static extern int vexlo_line_feature_fid_to_null(IntPtr line, IntPtr value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_fid(IntPtr line, int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_area(IntPtr line, ref double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_area(IntPtr line, double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_length(IntPtr line, ref double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_length(IntPtr line, double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_cutable_from_z(IntPtr line, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_cutable_from_z(IntPtr line, int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_tip_group(IntPtr line, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_included_feature_ids(IntPtr line, [In, Out] int[] values, UIntPtr capacity, ref UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_included_feature_ids(IntPtr line, int[] values, UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_processing_units(IntPtr line, [In, Out] ProcessUnit[] values, UIntPtr capacity, ref UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_processing_units(IntPtr line, ProcessUnit[] values, UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_add_processing_unit(IntPtr line, ref ProcessUnit unit);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_processing_direction(IntPtr line, [In, Out] double[] values, UIntPtr capacity, ref UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_processing_direction(IntPtr line, double[] values, UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_bbox(IntPtr line, [In, Out] double[] values, UIntPtr capacity, ref UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_bbox(IntPtr line, double[] values, UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_equal(IntPtr a, IntPtr b, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_print(IntPtr line, byte[] buffer, UIntPtr capacity, ref UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_print_information(IntPtr line);

    // Patch feature.
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_create(out IntPtr patch);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_create_from_record(ref Record record, out IntPtr patch);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_destroy(IntPtr patch);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_to_record(IntPtr patch, ref Record record);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_type(IntPtr patch, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_type(IntPtr patch, int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_fid(IntPtr patch, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_fid(IntPtr patch, int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_cut_length(IntPtr patch, ref double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_cut_length(IntPtr patch, double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_form_length(IntPtr patch, ref double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_form_length(IntPtr patch, double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_area(IntPtr patch, ref double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_area(IntPtr patch, double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_name(IntPtr patch, byte[] buffer, UIntPtr capacity, ref UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_name(IntPtr patch, byte[] name, UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_tip_group(IntPtr patch, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_included_feature_ids(IntPtr patch, [In, Out] int[] values, UIntPtr capacity, ref UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_included_feature_ids(IntPtr patch, int[] values, UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_included_trim_curves(IntPtr patch, [In, Out] int[] values, UIntPtr capacity, ref UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_included_trim_curves(IntPtr patch, int[] values, UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_processing_units(IntPtr patch, [In, Out] ProcessUnit[] values, UIntPtr capacity, ref UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_add_processing_unit(IntPtr patch, ref ProcessUnit unit);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_processing_direction(IntPtr patch, [In, Out] double[] values, UIntPtr capacity, ref UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_processing_direction(IntPtr patch, double[] values, UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_not_equal(IntPtr a, IntPtr b, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_print(IntPtr patch, byte[] buffer, UIntPtr capacity, ref UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_processing_units(IntPtr patch, ProcessUnit[] values, UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_bbox(IntPtr patch, [In, Out] double[] values, UIntPtr capacity, ref UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_bbox(IntPtr patch, double[] values, UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_copy(IntPtr patch, out IntPtr copy);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_from_record(IntPtr patch, ref Record record);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_from_record(IntPtr line, ref Record record);

    // Display state.
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_create(int pressDirection, int pressOrigin, int camDirections, int processFlowDirection, int features, int allOps, int colourStyle, int labelShow, out IntPtr state);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_copy(IntPtr state, out IntPtr copy);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_assign(IntPtr target, IntPtr source);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_destroy(IntPtr state);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_is_display_press_direction(IntPtr state, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_is_display_press_origin(IntPtr state, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_is_display_cam_directions(IntPtr state, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_is_display_process_flow_direction_x(IntPtr state, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_is_display_features(IntPtr state, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_show_press_dir(IntPtr state, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_show_press_origin(IntPtr state, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_show_process_dir(IntPtr state, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_show_cam_dir(IntPtr state, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_show_features(IntPtr state, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_display_all_ops(IntPtr state, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_colour_style(IntPtr state, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_label_show(IntPtr state, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_set_display_press_direction(IntPtr state, int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_set_display_press_origin(IntPtr state, int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_set_display_cam_directions(IntPtr state, int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_set_display_features(IntPtr state, int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_set_display_all_ops(IntPtr state, int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_set_colour_style(IntPtr state, int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_set_label_enabled(IntPtr state, int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_set_display_process_flow_direction(IntPtr state, int direction, int show);

    // Version data.
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version_data_create(out IntPtr data);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version_data_copy(IntPtr data, out IntPtr copy);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version_data_assign(IntPtr target, IntPtr source);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version_data_destroy(IntPtr data);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version_data_program_name(IntPtr data, byte[] buffer, UIntPtr capacity, ref UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version_data_current_package(IntPtr data, byte[] buffer, UIntPtr capacity, ref UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version_data_revision(IntPtr data, byte[] buffer, UIntPtr capacity, ref UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version_data_compile_date(IntPtr data, byte[] buffer, UIntPtr capacity, ref UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version_data_compile_time(IntPtr data, byte[] buffer, UIntPtr capacity, ref UIntPtr size);

    // Stages and their shared objects.
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_create_labelled(byte[] label, UIntPtr size, out IntPtr stage);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_destroy(IntPtr stage);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_clone(IntPtr stage, out IntPtr clone);
    [DllImport(L, CallingConvention = Cdecl)] public static extern IntPtr vexlo_stage_as_drawing_stage(IntPtr stage);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_label(IntPtr stage, byte[] buffer, UIntPtr capacity, ref UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_label(IntPtr stage, byte[] label, UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_stage_id(IntPtr stage, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_stage_id(IntPtr stage, int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_stage_type(IntPtr stage, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_stage_type_key(IntPtr stage, byte[] key, UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_type_string(IntPtr stage, byte[] buffer, UIntPtr capacity, ref UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_type_string(IntPtr stage, byte[] text, UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_description(IntPtr stage, byte[] buffer, UIntPtr capacity, ref UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_description(IntPtr stage, byte[] text, UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_tipping_vector(IntPtr stage, [In, Out] double[] values, UIntPtr capacity, ref UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_tipping_vector(IntPtr stage, double[] values, UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_tool_length(IntPtr stage, ref double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_tool_length(IntPtr stage, double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_tool_height(IntPtr stage, ref double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_tool_height(IntPtr stage, double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_tool_width(IntPtr stage, ref double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_tool_width(IntPtr stage, double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_allowed_operation_types(IntPtr stage, [In, Out] byte[] bytes, UIntPtr bytesCapacity, ref UIntPtr bytesSize, [In, Out] UIntPtr[] sizes, UIntPtr sizesCapacity, ref UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_allowed_operation_types(IntPtr stage, IntPtr[] texts, UIntPtr[] sizes, UIntPtr count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_is_allowed_operation_type(IntPtr stage, byte[] name, UIntPtr size, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_add_cost_property(IntPtr stage, IntPtr property);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_cost_property_count(IntPtr stage, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_cost_property_at(IntPtr stage, int index, ref IntPtr property);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_property_create(byte[] name, UIntPtr size, double value, out IntPtr property);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_property_release(IntPtr property);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_property_share_count(IntPtr property, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_property_same(IntPtr a, IntPtr b, ref int value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_property_value(IntPtr property, ref double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_property_set_value(IntPtr property, double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_driver_enum_create(double value, byte[] text, UIntPtr size, out IntPtr driver);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_driver_enum_release(IntPtr driver);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_driver_enum_set_string(IntPtr driver, byte[] text, UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_driver_enum_value(IntPtr driver, ref double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_driver_enum_string(IntPtr driver, byte[] buffer, UIntPtr capacity, ref UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_property_name(IntPtr property, byte[] buffer, UIntPtr capacity, ref UIntPtr size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_drawing_stage_create_labelled(byte[] label, UIntPtr size, IntPtr drawingType, out IntPtr stage);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_drawing_stage_destroy(IntPtr stage);
    [DllImport(L, CallingConvention = Cdecl)] public static extern IntPtr vexlo_drawing_stage_as_stage(IntPtr stage);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_drawing_stage_drawing_type_value(IntPtr stage, ref double value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_drawing_stage_drawing_type_string(IntPtr stage, byte[] buffer, UIntPtr capacity, ref UIntPtr size);
}

// Every call of the header with every pointer an IntPtr, for the tables whose cases put a
// handle of one kind where another is due, a null or memory that is no handle at all.
static class R
{
    const string L = "VEXLOUtils";
    const CallingConvention Cdecl = CallingConvention.Cdecl;

    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version();
    [DllImport(L, CallingConvention = Cdecl)] public static extern IntPtr vexlo_version_string();
    [DllImport(L, CallingConvention = Cdecl)] public static extern IntPtr vexlo_status_text(int @status);
    [DllImport(L, CallingConvention = Cdecl)] public static extern IntPtr vexlo_last_error();
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_last_error_status();
    [DllImport(L, CallingConvention = Cdecl)] public static extern void vexlo_clear_last_error();
    [DllImport(L, CallingConvention = Cdecl)] public static extern void vexlo_record_free_buffers(IntPtr @record);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_create(IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_create_with_values(double @length, IntPtr @name, UIntPtr @name_size, int @type, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_create_from_record(IntPtr @record, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_copy(IntPtr @feature, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_assign(IntPtr @target, IntPtr @source);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_destroy(IntPtr @feature);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_init(IntPtr @feature);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_to_record(IntPtr @feature, IntPtr @record);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_from_record(IntPtr @feature, IntPtr @record);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_name(IntPtr @feature, IntPtr @buffer, UIntPtr @capacity, IntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_name(IntPtr @feature, IntPtr @name, UIntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_type(IntPtr @feature, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_type(IntPtr @feature, int @type);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_fid(IntPtr @feature, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_fid(IntPtr @feature, int @fid);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_area(IntPtr @feature, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_area(IntPtr @feature, double @area);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_length(IntPtr @feature, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_length(IntPtr @feature, double @length);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_cutable_from_z(IntPtr @feature, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_cutable_from_z(IntPtr @feature, int @cutable);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_tip_group(IntPtr @feature, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_included_feature_ids(IntPtr @feature, IntPtr @values, UIntPtr @capacity, IntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_included_feature_ids(IntPtr @feature, IntPtr @values, UIntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_processing_units(IntPtr @feature, IntPtr @units, UIntPtr @capacity, IntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_processing_units(IntPtr @feature, IntPtr @units, UIntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_add_processing_unit(IntPtr @feature, IntPtr @unit);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_processing_direction(IntPtr @feature, IntPtr @values, UIntPtr @capacity, IntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_processing_direction(IntPtr @feature, IntPtr @values, UIntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_bbox(IntPtr @feature, IntPtr @values, UIntPtr @capacity, IntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_bbox(IntPtr @feature, IntPtr @values, UIntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_equal(IntPtr @a, IntPtr @b, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_print(IntPtr @feature, IntPtr @buffer, UIntPtr @capacity, IntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_print_information(IntPtr @feature);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_create(IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_create_from_record(IntPtr @record, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_copy(IntPtr @feature, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_assign(IntPtr @target, IntPtr @source);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_destroy(IntPtr @feature);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_to_record(IntPtr @feature, IntPtr @record);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_from_record(IntPtr @feature, IntPtr @record);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_type(IntPtr @feature, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_type(IntPtr @feature, int @type);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_fid(IntPtr @feature, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_fid(IntPtr @feature, int @fid);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_cut_length(IntPtr @feature, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_cut_length(IntPtr @feature, double @cut_length);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_form_length(IntPtr @feature, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_form_length(IntPtr @feature, double @form_length);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_area(IntPtr @feature, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_area(IntPtr @feature, double @area);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_name(IntPtr @feature, IntPtr @buffer, UIntPtr @capacity, IntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_name(IntPtr @feature, IntPtr @name, UIntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_tip_group(IntPtr @feature, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_included_feature_ids(IntPtr @feature, IntPtr @values, UIntPtr @capacity, IntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_included_feature_ids(IntPtr @feature, IntPtr @values, UIntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_included_trim_curves(IntPtr @feature, IntPtr @values, UIntPtr @capacity, IntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_included_trim_curves(IntPtr @feature, IntPtr @values, UIntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_processing_units(IntPtr @feature, IntPtr @units, UIntPtr @capacity, IntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_processing_units(IntPtr @feature, IntPtr @units, UIntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_add_processing_unit(IntPtr @feature, IntPtr @unit);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_processing_direction(IntPtr @feature, IntPtr @values, UIntPtr @capacity, IntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_processing_direction(IntPtr @feature, IntPtr @values, UIntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_bbox(IntPtr @feature, IntPtr @values, UIntPtr @capacity, IntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_set_bbox(IntPtr @feature, IntPtr @values, UIntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_equal(IntPtr @a, IntPtr @b, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_not_equal(IntPtr @a, IntPtr @b, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_print(IntPtr @feature, IntPtr @buffer, UIntPtr @capacity, IntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_patch_feature_print_information(IntPtr @feature);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_property_create(IntPtr @name, UIntPtr @name_size, double @value, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_property_take(IntPtr @property, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_property_release(IntPtr @property);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_property_clone(IntPtr @property, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_property_share_count(IntPtr @property, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_property_same(IntPtr @a, IntPtr @b, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_property_name(IntPtr @property, IntPtr @buffer, UIntPtr @capacity, IntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_property_set_name(IntPtr @property, IntPtr @name, UIntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_property_value(IntPtr @property, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_property_set_value(IntPtr @property, double @value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_driver_enum_create(double @value, IntPtr @text, UIntPtr @text_size, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_driver_enum_take(IntPtr @driver, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_driver_enum_release(IntPtr @driver);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_driver_enum_copy(IntPtr @driver, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_driver_enum_share_count(IntPtr @driver, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_driver_enum_value(IntPtr @driver, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_driver_enum_set_value(IntPtr @driver, double @value);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_driver_enum_string(IntPtr @driver, IntPtr @buffer, UIntPtr @capacity, IntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_cost_driver_enum_set_string(IntPtr @driver, IntPtr @text, UIntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_create(IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_create_labelled(IntPtr @label, UIntPtr @label_size, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_destroy(IntPtr @stage);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_clone(IntPtr @stage, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_copy_to(IntPtr @stage, IntPtr @target);
    [DllImport(L, CallingConvention = Cdecl)] public static extern IntPtr vexlo_stage_as_drawing_stage(IntPtr @stage);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_label(IntPtr @stage, IntPtr @buffer, UIntPtr @capacity, IntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_label(IntPtr @stage, IntPtr @label, UIntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_stage_id(IntPtr @stage, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_stage_id(IntPtr @stage, int @id);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_stage_type(IntPtr @stage, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_stage_type(IntPtr @stage, int @type);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_stage_type_key(IntPtr @stage, IntPtr @key, UIntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_type_string(IntPtr @stage, IntPtr @buffer, UIntPtr @capacity, IntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_type_string(IntPtr @stage, IntPtr @text, UIntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_description(IntPtr @stage, IntPtr @buffer, UIntPtr @capacity, IntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_description(IntPtr @stage, IntPtr @text, UIntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_tipping_vector(IntPtr @stage, IntPtr @values, UIntPtr @capacity, IntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_tipping_vector(IntPtr @stage, IntPtr @values, UIntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_tool_length(IntPtr @stage, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_tool_length(IntPtr @stage, double @length);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_tool_height(IntPtr @stage, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_tool_height(IntPtr @stage, double @height);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_tool_width(IntPtr @stage, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_tool_width(IntPtr @stage, double @width);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_allowed_operation_types(IntPtr @stage, IntPtr @bytes, UIntPtr @bytes_capacity, IntPtr @bytes_size, IntPtr @sizes, UIntPtr @sizes_capacity, IntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_allowed_operation_types(IntPtr @stage, IntPtr @texts, IntPtr @sizes, UIntPtr @count);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_is_allowed_operation_type(IntPtr @stage, IntPtr @name, UIntPtr @size, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_add_cost_property(IntPtr @stage, IntPtr @property);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_cost_property_count(IntPtr @stage, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_cost_property_at(IntPtr @stage, int @index, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_stage_set_cost_property_at(IntPtr @stage, int @index, IntPtr @property);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_drawing_stage_create(IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_drawing_stage_create_labelled(IntPtr @label, UIntPtr @label_size, IntPtr @drawing_type, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_drawing_stage_destroy(IntPtr @stage);
    [DllImport(L, CallingConvention = Cdecl)] public static extern IntPtr vexlo_drawing_stage_as_stage(IntPtr @stage);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_drawing_stage_drawing_type_value(IntPtr @stage, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_drawing_stage_drawing_type_string(IntPtr @stage, IntPtr @buffer, UIntPtr @capacity, IntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_drawing_stage_set_drawing_type(IntPtr @stage, IntPtr @drawing_type);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_create(int @press_direction, int @press_origin, int @cam_directions, int @process_flow_direction, int @features, int @all_ops, int @colour_style, int @label_show, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_copy(IntPtr @state, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_assign(IntPtr @target, IntPtr @source);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_destroy(IntPtr @state);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_is_display_press_direction(IntPtr @state, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_is_display_press_origin(IntPtr @state, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_is_display_cam_directions(IntPtr @state, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_is_display_process_flow_direction_x(IntPtr @state, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_is_display_features(IntPtr @state, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_show_press_dir(IntPtr @state, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_show_press_origin(IntPtr @state, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_show_process_dir(IntPtr @state, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_show_cam_dir(IntPtr @state, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_show_features(IntPtr @state, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_display_all_ops(IntPtr @state, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_colour_style(IntPtr @state, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_label_show(IntPtr @state, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_set_display_press_direction(IntPtr @state, int @show);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_set_display_press_origin(IntPtr @state, int @show);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_set_display_cam_directions(IntPtr @state, int @show);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_set_display_features(IntPtr @state, int @show);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_set_display_all_ops(IntPtr @state, int @show);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_set_colour_style(IntPtr @state, int @on);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_set_label_enabled(IntPtr @state, int @show);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_display_state_set_display_process_flow_direction(IntPtr @state, int @direction, int @show);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version_data_create(IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version_data_copy(IntPtr @data, IntPtr @out);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version_data_assign(IntPtr @target, IntPtr @source);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version_data_destroy(IntPtr @data);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version_data_program_name(IntPtr @data, IntPtr @buffer, UIntPtr @capacity, IntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version_data_current_package(IntPtr @data, IntPtr @buffer, UIntPtr @capacity, IntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version_data_revision(IntPtr @data, IntPtr @buffer, UIntPtr @capacity, IntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version_data_compile_date(IntPtr @data, IntPtr @buffer, UIntPtr @capacity, IntPtr @size);
    [DllImport(L, CallingConvention = Cdecl)] public static extern int vexlo_version_data_compile_time(IntPtr @data, IntPtr @buffer, UIntPtr @capacity, IntPtr @size);
}

static class HostCases
{
    const int UnsetInt = 0x5A5A5A5A;
    const int BuiltFor = 10300;
    const string BuiltForString = "1.3.0";
    const byte Canary = 0x5A;
    const int Ok = 0;
    static readonly UIntPtr UnsetSize = (UIntPtr)0x5A5A5A5AU;
    static readonly StringBuilder Out = new StringBuilder();

    static void Say(string text) { Out.Append(text); }
    static uint U(UIntPtr size) { return (uint)size.ToUInt64(); }
    static UIntPtr Z(int count) { return (UIntPtr)(uint)count; }
    static byte[] B(string text) { return Encoding.ASCII.GetBytes(text); }
    static string CText(IntPtr text) { return Marshal.PtrToStringAnsi(text); }

    static void Status(string label, int s)
    {
        Say(label + ": status " + s);
        if (s != Ok)
            Say(" last " + C.vexlo_last_error_status() + " \"" + CText(C.vexlo_last_error()) + "\"");
        Say("\n");
    }

    static void Bytes(byte[] text, int size)
    {
        Say("\"");
        for (int i = 0; i < size; ++i) {
            byte c = text[i];
            Say(c >= 0x20 && c < 0x7f && c != '\\' && c != '"' ? ((char)c).ToString() : "\\x" + c.ToString("x2"));
        }
        Say("\"");
    }

    // A NUL-terminated text the library owns, or null.
    static void CBytes(IntPtr text)
    {
        if (text == IntPtr.Zero) { Say("null"); return; }
        int size = 0;
        while (Marshal.ReadByte(text, size) != 0) ++size;
        byte[] bytes = new byte[size];
        Marshal.Copy(text, bytes, 0, size);
        Bytes(bytes, size);
    }

    static void Bits(double value) { Say(" " + BitConverter.DoubleToInt64Bits(value).ToString("x16")); }

    static void ShowInt(string label, int s, int value) { Say(label + ": status " + s + " = " + value + "\n"); }

    static void Text(string label, TextCall call, IntPtr handle)
    {
        byte[] buffer = new byte[256], small = new byte[256];
        UIntPtr querySize = UnsetSize, size = UnsetSize, smallSize = UnsetSize;
        int query = call(handle, null, UIntPtr.Zero, ref querySize), read = Ok;
        for (int i = 0; i < 256; ++i) buffer[i] = small[i] = Canary;
        if (query == Ok && U(querySize) < 200)
            read = call(handle, buffer, (UIntPtr)(querySize.ToUInt64() + 1), ref size);
        else
            size = UIntPtr.Zero;
        int smallStatus = call(handle, small, U(querySize) == 0 || query != Ok ? UIntPtr.Zero : (UIntPtr)(querySize.ToUInt64() - 1),
                               ref smallSize);
        int shown = U(size) < 200 ? (int)U(size) : 0;
        Say(label + ": status " + query + " size " + U(querySize) + "; status " + read + " size " + shown + " ");
        Bytes(buffer, shown);
        Say(" " + (buffer[shown] == 0 ? "nul" : "no-nul") + "; small status " + smallStatus + " size " + U(smallSize) + " "
            + (small[0] == Canary ? "untouched" : "written") + "\n");
    }

    static void Int(string label, IntCall call, IntPtr handle)
    {
        int value = UnsetInt;
        int s = call(handle, ref value);
        ShowInt(label, s, value);
    }

    static void Double(string label, DoubleCall call, IntPtr handle)
    {
        double value = -1.0 / 3.0;
        int s = call(handle, ref value);
        Say(label + ": status " + s + " =");
        Bits(value);
        Say("\n");
    }

    // A list read whole: the count query, then the values; the items of each kind written by `item`.
    delegate int ListCall<T>(IntPtr handle, T[] values, UIntPtr capacity, ref UIntPtr count);
    static void List<T>(string label, ListCall<T> call, IntPtr handle, Action<T> item)
    {
        T[] values = new T[64];
        UIntPtr count = UnsetSize;
        int query = call(handle, null, UIntPtr.Zero, ref count), read = Ok;
        if (query == Ok && U(count) <= 64)
            read = call(handle, values, Z(64), ref count);
        Say(label + ": status " + query + "/" + read + " count " + U(count) + ":");
        for (int i = 0; read == Ok && query == Ok && i < (int)U(count) && i < 64; ++i)
            item(values[i]);
        Say("\n");
    }

    static void IntItem(int value) { Say(" " + value); }

    static void UnitItem(ProcessUnit unit)
    {
        Say(" {" + unit.Word0 + " " + unit.Word1 + " " + unit.Word2 + " ");
        CBytes(unit.Text);
        Say(" " + unit.Word4 + " " + unit.Word5 + " " + unit.Word6 + "}");
    }

    static void Ints(string label, IntsCall call, IntPtr handle)
    {
        List<int>(label, (IntPtr h, int[] v, UIntPtr c, ref UIntPtr n) => call(h, v, c, ref n), handle, IntItem);
    }

    static void Doubles(string label, DoublesCall call, IntPtr handle)
    {
        List<double>(label, (IntPtr h, double[] v, UIntPtr c, ref UIntPtr n) => call(h, v, c, ref n), handle, Bits);
    }

    static void Units(string label, UnitsCall call, IntPtr handle)
    {
        List<ProcessUnit>(label, (IntPtr h, ProcessUnit[] v, UIntPtr c, ref UIntPtr n) => call(h, v, c, ref n), handle, UnitItem);
    }

    static void Values(uint count, IntPtr values, Action<IntPtr, int> item)
    {
        for (int i = 0; values != IntPtr.Zero && i < count; ++i)
            item(values, i);
    }

    static void ShowRecord(string label, Record r)
    {
        Say(label + ": fid " + r.Fid + " type " + r.Type + " tipGroup " + r.TipGroup + " name ");
        CBytes(r.Name);
        Say(" name2 ");
        CBytes(r.Name2);
        Say(" ids " + r.NumIncludedFeatureIds + ":");
        Values(r.NumIncludedFeatureIds, r.IncludedFeatureIds, (p, i) => IntItem(Marshal.ReadInt32(p, 4 * i)));
        Say(" units " + r.NumProcessingUnits + ":");
        int unitSize = Marshal.SizeOf(typeof(ProcessUnit));
        Values(r.NumProcessingUnits, r.ProcessingUnits,
               (p, i) => UnitItem((ProcessUnit)Marshal.PtrToStructure(new IntPtr(p.ToInt64() + unitSize * i), typeof(ProcessUnit))));
        Action<IntPtr, int> bits = (p, i) => Bits(BitConverter.Int64BitsToDouble(Marshal.ReadInt64(p, 8 * i)));
        Say(" length"); Bits(r.Length);
        Say(" area"); Bits(r.Area);
        Say(" formLength"); Bits(r.FormLength);
        Say(" line " + r.NumLineDirection + ":");
        Values(r.NumLineDirection, r.LineDirection, bits);
        Say(" patch " + r.NumPatchDirection + ":");
        Values(r.NumPatchDirection, r.PatchDirection, bits);
        Say(" reserved"); Bits(r.Reserved1); Bits(r.Reserved2);
        Say(" bbox " + r.NumBBox + " " + (r.BBox != IntPtr.Zero ? "set" : "null") + "\n");
    }

    static IntPtr punch = Marshal.StringToHGlobalAnsi("punch");
    static IntPtr trim = Marshal.StringToHGlobalAnsi("trim");

    static ProcessUnit Unit(int first, IntPtr text)
    {
        return new ProcessUnit { Word0 = first, Word1 = first + 1, Word2 = first + 2, Text = text,
                                 Word4 = first + 3, Word5 = first + 4, Word6 = first + 5 };
    }

    static void VersionData()
    {
        IntPtr data, copy;
        Say("== version\n");
        Say("last error before any failure: " + C.vexlo_last_error_status() + " \"" + CText(C.vexlo_last_error()) + "\"\n");
        Say("version: " + C.vexlo_version() + " \"" + CText(C.vexlo_version_string()) + "\"\n");
        // What the host was built against: the version this file's declarations are of.
        Say("host built for: " + BuiltFor + " \"" + BuiltForString + "\"\n");
        for (int code = -9; code <= 1; ++code)
            Say("status text " + code + ": \"" + CText(C.vexlo_status_text(code)) + "\"\n");
        Status("create", C.vexlo_version_data_create(out data));
        Text("program name", C.vexlo_version_data_program_name, data);
        Text("current package", C.vexlo_version_data_current_package, data);
        Text("revision", C.vexlo_version_data_revision, data);
        BuildStamp("compile date", C.vexlo_version_data_compile_date, data, StampDate);
        BuildStamp("compile time", C.vexlo_version_data_compile_time, data, StampTime);
        Status("copy", C.vexlo_version_data_copy(data, out copy));
        Text("copy revision", C.vexlo_version_data_revision, copy);
        Status("assign", C.vexlo_version_data_assign(copy, data));
        Text("null data", C.vexlo_version_data_program_name, IntPtr.Zero);
        Status("destroy", C.vexlo_version_data_destroy(data));
        Status("destroy copy", C.vexlo_version_data_destroy(copy));
    }

    // The build date and time change from build to build, and the date's length with its
    // day: the statuses of the two-call idiom and whether the text has the stamp's form with
    // the size the query gave, as host_cases.c writes them.
    static readonly Regex StampDate = new Regex("^(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ([1-9]|[12][0-9]|3[01]) [0-9]{4}\\z");
    static readonly Regex StampTime = new Regex("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]\\z");
    static void BuildStamp(string label, TextCall call, IntPtr data, Regex form)
    {
        byte[] buffer = new byte[64], small = new byte[64];
        UIntPtr querySize = UnsetSize, size = UnsetSize, smallSize = UnsetSize;
        int query = call(data, null, UIntPtr.Zero, ref querySize), read = Ok;
        for (int i = 0; i < 64; ++i) buffer[i] = small[i] = Canary;
        if (query == Ok && U(querySize) < 64)
            read = call(data, buffer, (UIntPtr)(querySize.ToUInt64() + 1), ref size);
        int smallStatus = call(data, small, query == Ok && U(querySize) > 0 ? (UIntPtr)(querySize.ToUInt64() - 1) : UIntPtr.Zero,
                               ref smallSize);
        int shown = U(size) < 64 ? (int)U(size) : 0;
        int length = Array.IndexOf(buffer, (byte)0);
        bool sized = read == Ok && U(size) == U(querySize) && length == shown && U(smallSize) == U(querySize)
            && small[0] == Canary;
        Say(label + ": status " + query + "; status " + read + "; small status " + smallStatus + "; ");
        if (sized && form.IsMatch(Encoding.ASCII.GetString(buffer, 0, shown))) {
            Say("in its form, sized as its text\n");
        } else {
            Say("size " + U(querySize) + " small size " + U(smallSize) + " ");
            Bytes(buffer, shown);
            Say(" not in its form or not sized as its text\n");
        }
    }

    static int flag;
    static void Flag(string label, Func<int> call)
    {
        flag = UnsetInt;
        int s = call();
        ShowInt(label, s, flag);
    }

    static void LineFeature()
    {
        byte[] name = B("Rib\0edge");
        int[] ids = { 31, 32, 33 };
        double[] direction = { 0.5, -1.25, 3.0 };
        double[] box = { 1.5, 2.5, 3.5, 4.5 };
        ProcessUnit[] units = { Unit(11, punch), Unit(21, trim) };
        units[0].Word4 = 14; units[0].Word5 = 15; units[0].Word6 = 16;
        units[1].Word4 = 24; units[1].Word5 = 25; units[1].Word6 = 26;
        ProcessUnit extra = Unit(41, IntPtr.Zero);
        extra.Word4 = 44; extra.Word5 = 45; extra.Word6 = 46;
        IntPtr line, other, copy, read;

        Say("== line feature\n");
        Status("create", C.vexlo_line_feature_create(out line));
        Text("initial name", C.vexlo_line_feature_name, line);
        Int("initial type", C.vexlo_line_feature_type, line);
        Int("initial fid", C.vexlo_line_feature_fid, line);
        Double("initial area", C.vexlo_line_feature_area, line);
        Double("initial length", C.vexlo_line_feature_length, line);
        Int("initial cutable", C.vexlo_line_feature_cutable_from_z, line);
        Int("initial tip group", C.vexlo_line_feature_tip_group, line);
        Ints("initial ids", C.vexlo_line_feature_included_feature_ids, line);
        Text("initial print", C.vexlo_line_feature_print, line);

        Status("set name", C.vexlo_line_feature_set_name(line, name, Z(name.Length)));
        Status("set type", C.vexlo_line_feature_set_type(line, 9));
        Status("set fid", C.vexlo_line_feature_set_fid(line, 4101));
        Status("set area", C.vexlo_line_feature_set_area(line, 2.75));
        Status("set length", C.vexlo_line_feature_set_length(line, 18.125));
        Status("set cutable", C.vexlo_line_feature_set_cutable_from_z(line, 77));
        Status("set ids", C.vexlo_line_feature_set_included_feature_ids(line, ids, Z(ids.Length)));
        Status("set direction", C.vexlo_line_feature_set_processing_direction(line, direction, Z(direction.Length)));
        Status("set bbox", C.vexlo_line_feature_set_bbox(line, box, Z(box.Length)));
        Status("set units", C.vexlo_line_feature_set_processing_units(line, units, Z(units.Length)));
        Status("add unit", C.vexlo_line_feature_add_processing_unit(line, ref extra));
        Text("name", C.vexlo_line_feature_name, line);
        Int("type", C.vexlo_line_feature_type, line);
        Int("fid", C.vexlo_line_feature_fid, line);
        Double("area", C.vexlo_line_feature_area, line);
        Double("length", C.vexlo_line_feature_length, line);
        Int("cutable", C.vexlo_line_feature_cutable_from_z, line);
        Ints("ids", C.vexlo_line_feature_included_feature_ids, line);
        Doubles("direction", C.vexlo_line_feature_processing_direction, line);
        Doubles("bbox", C.vexlo_line_feature_bbox, line);
        Units("units", C.vexlo_line_feature_processing_units, line);
        Text("print", C.vexlo_line_feature_print, line);
        Status("print information", C.vexlo_line_feature_print_information(line));

        Record r = new Record { NumBBox = 3 };
        Status("to record", C.vexlo_line_feature_to_record(line, ref r));
        ShowRecord("record", r);
        Status("from record", C.vexlo_line_feature_create_from_record(ref r, out read));
        Text("read name", C.vexlo_line_feature_name, read);
        Int("read fid", C.vexlo_line_feature_fid, read);
        Int("read type", C.vexlo_line_feature_type, read);
        Double("read length", C.vexlo_line_feature_length, read);
        Ints("read ids", C.vexlo_line_feature_included_feature_ids, read);
        Doubles("read direction", C.vexlo_line_feature_processing_direction, read);
        C.vexlo_record_free_buffers(ref r);
        ShowRecord("freed record", r);

        Status("copy", C.vexlo_line_feature_copy(line, out copy));
        Status("create other", C.vexlo_line_feature_create_with_values(6.5, B("Flange"), Z(6), 3, out other));
        Text("other name", C.vexlo_line_feature_name, other);
        Double("other length", C.vexlo_line_feature_length, other);
        Int("other type", C.vexlo_line_feature_type, other);
        Flag("equal to its copy", () => C.vexlo_line_feature_equal(line, copy, ref flag));
        Flag("equal to another", () => C.vexlo_line_feature_equal(line, other, ref flag));
        Status("assign", C.vexlo_line_feature_assign(other, line));
        Text("assigned name", C.vexlo_line_feature_name, other);
        Status("init", C.vexlo_line_feature_init(line));
        Text("init name", C.vexlo_line_feature_name, line);
        Int("init type", C.vexlo_line_feature_type, line);
        Doubles("init direction", C.vexlo_line_feature_processing_direction, line);
        Text("copy keeps its name", C.vexlo_line_feature_name, copy);

        Say("== line feature errors\n");
        Int("null handle", C.vexlo_line_feature_fid, IntPtr.Zero);
        Status("null out", C.vexlo_line_feature_fid_to_null(line, IntPtr.Zero));
        Status("null name with a size", C.vexlo_line_feature_set_name(line, null, Z(3)));
        Status("null ids with a count", C.vexlo_line_feature_set_included_feature_ids(line, null, Z(2)));
        Status("null record", C.vexlo_line_feature_to_null_record(line, IntPtr.Zero));
        IntPtr patch;
        C.vexlo_patch_feature_create(out patch);
        Flag("patch handle as line", () => C.vexlo_line_feature_fid(patch, ref flag));
        Status("destroy patch as line", C.vexlo_line_feature_destroy(patch));
        Status("destroy patch", C.vexlo_patch_feature_destroy(patch));
        Status("destroy null", C.vexlo_line_feature_destroy(IntPtr.Zero));
        C.vexlo_clear_last_error();
        Say("cleared: " + C.vexlo_last_error_status() + " \"" + CText(C.vexlo_last_error()) + "\"\n");

        Status("destroy", C.vexlo_line_feature_destroy(line));
        Status("destroy copy", C.vexlo_line_feature_destroy(copy));
        Status("destroy other", C.vexlo_line_feature_destroy(other));
        Status("destroy read", C.vexlo_line_feature_destroy(read));
    }

    static void PatchFeature()
    {
        int[] ids = { 51, 52 };
        int[] curves = { 61, 62, 63, 64 };
        double[] direction = { -0.75, 9.5 };
        ProcessUnit unit = Unit(71, punch);
        unit.Word4 = 74; unit.Word5 = 75; unit.Word6 = 76;
        IntPtr patch, read;

        Say("== patch feature\n");
        Status("create", C.vexlo_patch_feature_create(out patch));
        Int("initial type", C.vexlo_patch_feature_type, patch);
        Int("initial fid", C.vexlo_patch_feature_fid, patch);
        Double("initial cut length", C.vexlo_patch_feature_cut_length, patch);
        Double("initial form length", C.vexlo_patch_feature_form_length, patch);
        Text("initial print", C.vexlo_patch_feature_print, patch);

        Status("set type", C.vexlo_patch_feature_set_type(patch, 5));
        Status("set fid", C.vexlo_patch_feature_set_fid(patch, 8203));
        Status("set cut length", C.vexlo_patch_feature_set_cut_length(patch, 40.25));
        Status("set form length", C.vexlo_patch_feature_set_form_length(patch, 12.0625));
        Status("set area", C.vexlo_patch_feature_set_area(patch, 99.5));
        Status("set name", C.vexlo_patch_feature_set_name(patch, B("Draw panel"), Z(10)));
        Status("set ids", C.vexlo_patch_feature_set_included_feature_ids(patch, ids, Z(ids.Length)));
        Status("set trim curves", C.vexlo_patch_feature_set_included_trim_curves(patch, curves, Z(curves.Length)));
        Status("set direction", C.vexlo_patch_feature_set_processing_direction(patch, direction, Z(direction.Length)));
        Status("add unit", C.vexlo_patch_feature_add_processing_unit(patch, ref unit));
        Int("type", C.vexlo_patch_feature_type, patch);
        Int("fid", C.vexlo_patch_feature_fid, patch);
        Double("cut length", C.vexlo_patch_feature_cut_length, patch);
        Double("form length", C.vexlo_patch_feature_form_length, patch);
        Double("area", C.vexlo_patch_feature_area, patch);
        Text("name", C.vexlo_patch_feature_name, patch);
        Int("tip group", C.vexlo_patch_feature_tip_group, patch);
        Ints("ids", C.vexlo_patch_feature_included_feature_ids, patch);
        Ints("trim curves", C.vexlo_patch_feature_included_trim_curves, patch);
        Doubles("direction", C.vexlo_patch_feature_processing_direction, patch);
        Units("units", C.vexlo_patch_feature_processing_units, patch);
        Text("print", C.vexlo_patch_feature_print, patch);

        Record r = new Record();
        Status("to record", C.vexlo_patch_feature_to_record(patch, ref r));
        ShowRecord("record", r);
        Status("from record", C.vexlo_patch_feature_create_from_record(ref r, out read));
        Int("read fid", C.vexlo_patch_feature_fid, read);
        Double("read form length", C.vexlo_patch_feature_form_length, read);
        Ints("read trim curves", C.vexlo_patch_feature_included_trim_curves, read);
        Flag("not equal to its record's", () => C.vexlo_patch_feature_not_equal(patch, read, ref flag));
        C.vexlo_record_free_buffers(ref r);
        ShowRecord("freed record", r);
        Status("destroy", C.vexlo_patch_feature_destroy(patch));
        Status("destroy read", C.vexlo_patch_feature_destroy(read));
    }

    static void StateValues(string prefix, IntPtr state)
    {
        Int(prefix + " press direction shown", C.vexlo_display_state_is_display_press_direction, state);
        Int(prefix + " press origin shown", C.vexlo_display_state_is_display_press_origin, state);
        Int(prefix + " cam directions shown", C.vexlo_display_state_is_display_cam_directions, state);
        Int(prefix + " process flow x", C.vexlo_display_state_is_display_process_flow_direction_x, state);
        Int(prefix + " features shown", C.vexlo_display_state_is_display_features, state);
        Int(prefix + " press direction", C.vexlo_display_state_show_press_dir, state);
        Int(prefix + " press origin", C.vexlo_display_state_show_press_origin, state);
        Int(prefix + " process flow", C.vexlo_display_state_show_process_dir, state);
        Int(prefix + " cam directions", C.vexlo_display_state_show_cam_dir, state);
        Int(prefix + " features", C.vexlo_display_state_show_features, state);
        Int(prefix + " all ops", C.vexlo_display_state_display_all_ops, state);
        Int(prefix + " colour style", C.vexlo_display_state_colour_style, state);
        Int(prefix + " labels", C.vexlo_display_state_label_show, state);
    }

    static void DisplayState()
    {
        IntPtr state, copy;
        Say("== display state\n");
        Status("create", C.vexlo_display_state_create(1, 0, 5, 1, 7, -3, 9, 11, out state));
        StateValues("created", state);
        Status("copy", C.vexlo_display_state_copy(state, out copy));
        Status("set press direction", C.vexlo_display_state_set_display_press_direction(state, 0));
        Status("set press origin", C.vexlo_display_state_set_display_press_origin(state, 4));
        Status("set cam directions", C.vexlo_display_state_set_display_cam_directions(state, 0));
        Status("set features", C.vexlo_display_state_set_display_features(state, 0));
        Status("set all ops", C.vexlo_display_state_set_display_all_ops(state, 2));
        Status("set colour style", C.vexlo_display_state_set_colour_style(state, 0));
        Status("set labels", C.vexlo_display_state_set_label_enabled(state, -8));
        Status("set process flow", C.vexlo_display_state_set_display_process_flow_direction(state, 6, 1));
        StateValues("set", state);
        StateValues("copy", copy);
        Status("hide process flow", C.vexlo_display_state_set_display_process_flow_direction(state, 6, 0));
        Int("hidden process flow", C.vexlo_display_state_show_process_dir, state);
        Status("assign", C.vexlo_display_state_assign(copy, state));
        StateValues("assigned", copy);
        Int("null state", C.vexlo_display_state_show_features, IntPtr.Zero);
        Status("destroy", C.vexlo_display_state_destroy(state));
        Status("destroy copy", C.vexlo_display_state_destroy(copy));
    }

    static void Stages()
    {
        IntPtr[] types = { Marshal.StringToHGlobalAnsi("key_draw"), Marshal.StringToHGlobalAnsi("Trim ") };
        UIntPtr[] typeSizes = { Z(8), Z(5) };
        double[] tipping = { 0.0, 0.25, -1.0 };
        IntPtr stage, clone, property, entry = IntPtr.Zero, drawingType, drawing;

        Say("== stages\n");
        Status("create", C.vexlo_stage_create_labelled(B("OP20"), Z(4), out stage));
        Text("label", C.vexlo_stage_label, stage);
        Status("set label", C.vexlo_stage_set_label(stage, B("op 30"), Z(5)));
        Text("set label", C.vexlo_stage_label, stage);
        Status("set empty label", C.vexlo_stage_set_label(stage, B(""), Z(0)));
        Text("kept label", C.vexlo_stage_label, stage);
        Status("set id", C.vexlo_stage_set_stage_id(stage, 3301));
        Int("id", C.vexlo_stage_stage_id, stage);
        Status("set type key", C.vexlo_stage_set_stage_type_key(stage, B("key_draw"), Z(8)));
        Int("type", C.vexlo_stage_stage_type, stage);
        Status("set type string", C.vexlo_stage_set_type_string(stage, B("Draw\0X"), Z(6)));
        Text("type string", C.vexlo_stage_type_string, stage);
        Status("set description", C.vexlo_stage_set_description(stage, B("first draw"), Z(10)));
        Text("description", C.vexlo_stage_description, stage);
        Status("set tipping", C.vexlo_stage_set_tipping_vector(stage, tipping, Z(tipping.Length)));
        Doubles("tipping", C.vexlo_stage_tipping_vector, stage);
        Status("set tool length", C.vexlo_stage_set_tool_length(stage, 1250.5));
        Status("set tool height", C.vexlo_stage_set_tool_height(stage, 610.25));
        Status("set tool width", C.vexlo_stage_set_tool_width(stage, 880.125));
        Double("tool length", C.vexlo_stage_tool_length, stage);
        Double("tool height", C.vexlo_stage_tool_height, stage);
        Double("tool width", C.vexlo_stage_tool_width, stage);
        Status("set operation types", C.vexlo_stage_set_allowed_operation_types(stage, types, typeSizes, Z(types.Length)));
        {
            byte[] all = new byte[64];
            UIntPtr[] sizes = new UIntPtr[8];
            UIntPtr allSize = UnsetSize, count = UnsetSize;
            int s = C.vexlo_stage_allowed_operation_types(stage, all, Z(64), ref allSize, sizes, Z(8), ref count);
            Say("operation types: status " + s + " bytes " + U(allSize) + " count " + U(count) + ":");
            for (int i = 0; s == Ok && i < (int)U(count); ++i)
                Say(" " + U(sizes[i]));
            Say(" ");
            Bytes(all, s == Ok ? (int)U(allSize) : 0);
            Say("\n");
        }
        Flag("allowed \"Trim \"", () => C.vexlo_stage_is_allowed_operation_type(stage, B("Trim "), Z(5), ref flag));
        Flag("allowed \"Trim\"", () => C.vexlo_stage_is_allowed_operation_type(stage, B("Trim"), Z(4), ref flag));

        Status("create property", C.vexlo_cost_property_create(B("press force"), Z(11), 2500.75, out property));
        Status("add property", C.vexlo_stage_add_cost_property(stage, property));
        Status("add empty entry", C.vexlo_stage_add_cost_property(stage, IntPtr.Zero));
        Int("property count", C.vexlo_stage_cost_property_count, stage);
        Int("shares", C.vexlo_cost_property_share_count, property);
        Status("entry 0", C.vexlo_stage_cost_property_at(stage, 0, ref entry));
        Flag("entry 0 same", () => C.vexlo_cost_property_same(entry, property, ref flag));
        Int("shares with the entry's handle", C.vexlo_cost_property_share_count, property);
        Status("set value through the entry", C.vexlo_cost_property_set_value(entry, 3100.5));
        Double("value for every holder", C.vexlo_cost_property_value, property);
        Status("release entry", C.vexlo_cost_property_release(entry));
        entry = IntPtr.Zero;
        Status("entry 2", C.vexlo_stage_cost_property_at(stage, 2, ref entry));
        Say("entry 2 handle: " + (entry != IntPtr.Zero ? "set" : "null") + "\n");
        Status("entry 1", C.vexlo_stage_cost_property_at(stage, 1, ref entry));
        Say("entry 1 handle: " + (entry != IntPtr.Zero ? "set" : "null") + "\n");

        Status("clone", C.vexlo_stage_clone(stage, out clone));
        Text("clone label", C.vexlo_stage_label, clone);
        Int("clone type", C.vexlo_stage_stage_type, clone);
        Int("shares after the clone", C.vexlo_cost_property_share_count, property);
        Say("clone as drawing stage: " + (C.vexlo_stage_as_drawing_stage(clone) != IntPtr.Zero ? "set" : "null") + "\n");

        Status("create drawing type", C.vexlo_cost_driver_enum_create(2.5, B("deep"), Z(4), out drawingType));
        Status("create drawing stage", C.vexlo_drawing_stage_create_labelled(B("OP40"), Z(4), drawingType, out drawing));
        Double("drawing type value", C.vexlo_drawing_stage_drawing_type_value, drawing);
        Text("drawing type text", C.vexlo_drawing_stage_drawing_type_string, drawing);
        Text("drawing stage label", C.vexlo_stage_label, C.vexlo_drawing_stage_as_stage(drawing));
        Say("drawing stage round trip: "
            + (C.vexlo_stage_as_drawing_stage(C.vexlo_drawing_stage_as_stage(drawing)) == drawing ? "same" : "other") + "\n");
        Int("stage as line feature", C.vexlo_line_feature_fid, stage);

        Status("destroy drawing stage", C.vexlo_drawing_stage_destroy(drawing));
        Status("release drawing type", C.vexlo_cost_driver_enum_release(drawingType));
        Status("destroy clone", C.vexlo_stage_destroy(clone));
        Status("destroy", C.vexlo_stage_destroy(stage));
        Int("shares after the stages", C.vexlo_cost_property_share_count, property);
        Status("release property", C.vexlo_cost_property_release(property));
        foreach (IntPtr text in types)
            Marshal.FreeHGlobal(text);
    }

    // ---- Handles of every kind, a null and memory that is no handle, in every place that
    // takes a handle (host_cases.c has the same tables).
    const int LINE = 0, PATCH = 1, DISPLAY = 2, VERSION = 3, STAGE = 4, DRAWING = 5, PROPERTY = 6, DRIVER = 7, KINDS = 8;
    const int QtFreeKinds = 4;
    static readonly string[] KindNames = { "line", "patch", "display state", "version data",
                                           "stage", "drawing stage", "cost property", "cost driver" };
    static readonly IntPtr[] H = new IntPtr[KINDS];
    static readonly IntPtr NotAHandle = Filled(64, 0), i32 = Filled(4, 0), f64 = Filled(8, 0), sz = Filled(8, 0),
        scratchHandle = Filled(8, 0), scratchRecord = Filled(Marshal.SizeOf(typeof(Record)), 0),
        scratchUnit = Filled(Marshal.SizeOf(typeof(ProcessUnit)), 0), failureBuffer = Filled(8, Canary),
        failureRecord = Filled(Marshal.SizeOf(typeof(Record)), 0), failureName = S("n");

    static IntPtr Filled(int size, byte value)
    {
        IntPtr p = Marshal.AllocHGlobal(size);
        for (int i = 0; i < size; ++i) Marshal.WriteByte(p, i, value);
        return p;
    }

    // A NUL-terminated copy of the text in unmanaged memory, kept to the end of the run.
    static IntPtr S(string text) { return Marshal.StringToHGlobalAnsi(text); }

    const int NullFails = 0, NullAllowed = 1, NullNotTried = 2;
    static int Only(int kind) { return 1 << kind; }
    static readonly int AnyStage = Only(STAGE) | Only(DRAWING);

    class KindCase
    {
        public string Name; public Func<IntPtr, int> Call; public int Accepted, Null;
        public KindCase(string name, Func<IntPtr, int> call, int accepted, int nullCase)
        { Name = name; Call = call; Accepted = accepted; Null = nullCase; }
    }

    static void Outcome(string label, string given, int s)
    {
        Say(label + " with " + given + ": status " + s + " last " + C.vexlo_last_error_status() + " \""
            + CText(C.vexlo_last_error()) + "\"\n");
    }

    static readonly KindCase[] KindCases = {
        new KindCase("line_create_copy", h => R.vexlo_line_feature_copy(h, scratchHandle), Only(LINE), NullFails),
        new KindCase("line_assign_target", h => R.vexlo_line_feature_assign(h, H[LINE]), Only(LINE), NullFails),
        new KindCase("line_assign_source", h => R.vexlo_line_feature_assign(H[LINE], h), Only(LINE), NullFails),
        new KindCase("line_init", h => R.vexlo_line_feature_init(h), Only(LINE), NullFails),
        new KindCase("line_to_record", h => R.vexlo_line_feature_to_record(h, scratchRecord), Only(LINE), NullFails),
        new KindCase("line_from_record", h => R.vexlo_line_feature_from_record(h, scratchRecord), Only(LINE), NullFails),
        new KindCase("line_name", h => R.vexlo_line_feature_name(h, IntPtr.Zero, Z(0), sz), Only(LINE), NullFails),
        new KindCase("line_set_name", h => R.vexlo_line_feature_set_name(h, S("n"), Z(1)), Only(LINE), NullFails),
        new KindCase("line_type", h => R.vexlo_line_feature_type(h, i32), Only(LINE), NullFails),
        new KindCase("line_set_type", h => R.vexlo_line_feature_set_type(h, 3), Only(LINE), NullFails),
        new KindCase("line_fid", h => R.vexlo_line_feature_fid(h, i32), Only(LINE), NullFails),
        new KindCase("line_set_fid", h => R.vexlo_line_feature_set_fid(h, 3), Only(LINE), NullFails),
        new KindCase("line_area", h => R.vexlo_line_feature_area(h, f64), Only(LINE), NullFails),
        new KindCase("line_set_area", h => R.vexlo_line_feature_set_area(h, 3.0), Only(LINE), NullFails),
        new KindCase("line_length", h => R.vexlo_line_feature_length(h, f64), Only(LINE), NullFails),
        new KindCase("line_set_length", h => R.vexlo_line_feature_set_length(h, 3.0), Only(LINE), NullFails),
        new KindCase("line_cutable", h => R.vexlo_line_feature_cutable_from_z(h, i32), Only(LINE), NullFails),
        new KindCase("line_set_cutable", h => R.vexlo_line_feature_set_cutable_from_z(h, 0), Only(LINE), NullFails),
        new KindCase("line_tip_group", h => R.vexlo_line_feature_tip_group(h, i32), Only(LINE), NullFails),
        new KindCase("line_ids", h => R.vexlo_line_feature_included_feature_ids(h, IntPtr.Zero, Z(0), sz), Only(LINE), NullFails),
        new KindCase("line_set_ids", h => R.vexlo_line_feature_set_included_feature_ids(h, i32, Z(1)), Only(LINE), NullFails),
        new KindCase("line_units", h => R.vexlo_line_feature_processing_units(h, IntPtr.Zero, Z(0), sz), Only(LINE), NullFails),
        new KindCase("line_set_units", h => R.vexlo_line_feature_set_processing_units(h, scratchUnit, Z(1)), Only(LINE), NullFails),
        new KindCase("line_add_unit", h => R.vexlo_line_feature_add_processing_unit(h, scratchUnit), Only(LINE), NullFails),
        new KindCase("line_direction", h => R.vexlo_line_feature_processing_direction(h, IntPtr.Zero, Z(0), sz), Only(LINE), NullFails),
        new KindCase("line_set_direction", h => R.vexlo_line_feature_set_processing_direction(h, f64, Z(1)), Only(LINE), NullFails),
        new KindCase("line_bbox", h => R.vexlo_line_feature_bbox(h, IntPtr.Zero, Z(0), sz), Only(LINE), NullFails),
        new KindCase("line_set_bbox", h => R.vexlo_line_feature_set_bbox(h, f64, Z(1)), Only(LINE), NullFails),
        new KindCase("line_equal_a", h => R.vexlo_line_feature_equal(h, H[LINE], i32), Only(LINE), NullFails),
        new KindCase("line_equal_b", h => R.vexlo_line_feature_equal(H[LINE], h, i32), Only(LINE), NullFails),
        new KindCase("line_print", h => R.vexlo_line_feature_print(h, IntPtr.Zero, Z(0), sz), Only(LINE), NullFails),
        new KindCase("line_print_information", h => R.vexlo_line_feature_print_information(h), Only(LINE), NullFails),
        new KindCase("patch_copy", h => R.vexlo_patch_feature_copy(h, scratchHandle), Only(PATCH), NullFails),
        new KindCase("patch_assign_target", h => R.vexlo_patch_feature_assign(h, H[PATCH]), Only(PATCH), NullFails),
        new KindCase("patch_assign_source", h => R.vexlo_patch_feature_assign(H[PATCH], h), Only(PATCH), NullFails),
        new KindCase("patch_to_record", h => R.vexlo_patch_feature_to_record(h, scratchRecord), Only(PATCH), NullFails),
        new KindCase("patch_from_record", h => R.vexlo_patch_feature_from_record(h, scratchRecord), Only(PATCH), NullFails),
        new KindCase("patch_type", h => R.vexlo_patch_feature_type(h, i32), Only(PATCH), NullFails),
        new KindCase("patch_set_type", h => R.vexlo_patch_feature_set_type(h, 3), Only(PATCH), NullFails),
        new KindCase("patch_fid", h => R.vexlo_patch_feature_fid(h, i32), Only(PATCH), NullFails),
        new KindCase("patch_set_fid", h => R.vexlo_patch_feature_set_fid(h, 3), Only(PATCH), NullFails),
        new KindCase("patch_cut_length", h => R.vexlo_patch_feature_cut_length(h, f64), Only(PATCH), NullFails),
        new KindCase("patch_set_cut_length", h => R.vexlo_patch_feature_set_cut_length(h, 3.0), Only(PATCH), NullFails),
        new KindCase("patch_form_length", h => R.vexlo_patch_feature_form_length(h, f64), Only(PATCH), NullFails),
        new KindCase("patch_set_form_length", h => R.vexlo_patch_feature_set_form_length(h, 3.0), Only(PATCH), NullFails),
        new KindCase("patch_area", h => R.vexlo_patch_feature_area(h, f64), Only(PATCH), NullFails),
        new KindCase("patch_set_area", h => R.vexlo_patch_feature_set_area(h, 3.0), Only(PATCH), NullFails),
        new KindCase("patch_name", h => R.vexlo_patch_feature_name(h, IntPtr.Zero, Z(0), sz), Only(PATCH), NullFails),
        new KindCase("patch_set_name", h => R.vexlo_patch_feature_set_name(h, S("n"), Z(1)), Only(PATCH), NullFails),
        new KindCase("patch_tip_group", h => R.vexlo_patch_feature_tip_group(h, i32), Only(PATCH), NullFails),
        new KindCase("patch_ids", h => R.vexlo_patch_feature_included_feature_ids(h, IntPtr.Zero, Z(0), sz), Only(PATCH), NullFails),
        new KindCase("patch_set_ids", h => R.vexlo_patch_feature_set_included_feature_ids(h, i32, Z(1)), Only(PATCH), NullFails),
        new KindCase("patch_trim_curves", h => R.vexlo_patch_feature_included_trim_curves(h, IntPtr.Zero, Z(0), sz), Only(PATCH), NullFails),
        new KindCase("patch_set_trim_curves", h => R.vexlo_patch_feature_set_included_trim_curves(h, i32, Z(1)), Only(PATCH), NullFails),
        new KindCase("patch_units", h => R.vexlo_patch_feature_processing_units(h, IntPtr.Zero, Z(0), sz), Only(PATCH), NullFails),
        new KindCase("patch_set_units", h => R.vexlo_patch_feature_set_processing_units(h, scratchUnit, Z(1)), Only(PATCH), NullFails),
        new KindCase("patch_add_unit", h => R.vexlo_patch_feature_add_processing_unit(h, scratchUnit), Only(PATCH), NullFails),
        new KindCase("patch_direction", h => R.vexlo_patch_feature_processing_direction(h, IntPtr.Zero, Z(0), sz), Only(PATCH), NullFails),
        new KindCase("patch_set_direction", h => R.vexlo_patch_feature_set_processing_direction(h, f64, Z(1)), Only(PATCH), NullFails),
        new KindCase("patch_bbox", h => R.vexlo_patch_feature_bbox(h, IntPtr.Zero, Z(0), sz), Only(PATCH), NullFails),
        new KindCase("patch_set_bbox", h => R.vexlo_patch_feature_set_bbox(h, f64, Z(1)), Only(PATCH), NullFails),
        new KindCase("patch_equal_a", h => R.vexlo_patch_feature_equal(h, H[PATCH], i32), Only(PATCH), NullFails),
        new KindCase("patch_equal_b", h => R.vexlo_patch_feature_equal(H[PATCH], h, i32), Only(PATCH), NullFails),
        new KindCase("patch_not_equal_a", h => R.vexlo_patch_feature_not_equal(h, H[PATCH], i32), Only(PATCH), NullFails),
        new KindCase("patch_not_equal_b", h => R.vexlo_patch_feature_not_equal(H[PATCH], h, i32), Only(PATCH), NullFails),
        new KindCase("patch_print", h => R.vexlo_patch_feature_print(h, IntPtr.Zero, Z(0), sz), Only(PATCH), NullFails),
        new KindCase("patch_print_information", h => R.vexlo_patch_feature_print_information(h), Only(PATCH), NullFails),
        new KindCase("display_copy", h => R.vexlo_display_state_copy(h, scratchHandle), Only(DISPLAY), NullFails),
        new KindCase("display_assign_target", h => R.vexlo_display_state_assign(h, H[DISPLAY]), Only(DISPLAY), NullFails),
        new KindCase("display_assign_source", h => R.vexlo_display_state_assign(H[DISPLAY], h), Only(DISPLAY), NullFails),
        new KindCase("display_is_press_direction", h => R.vexlo_display_state_is_display_press_direction(h, i32), Only(DISPLAY), NullFails),
        new KindCase("display_is_press_origin", h => R.vexlo_display_state_is_display_press_origin(h, i32), Only(DISPLAY), NullFails),
        new KindCase("display_is_cam_directions", h => R.vexlo_display_state_is_display_cam_directions(h, i32), Only(DISPLAY), NullFails),
        new KindCase("display_is_flow_x", h => R.vexlo_display_state_is_display_process_flow_direction_x(h, i32), Only(DISPLAY), NullFails),
        new KindCase("display_is_features", h => R.vexlo_display_state_is_display_features(h, i32), Only(DISPLAY), NullFails),
        new KindCase("display_press_dir", h => R.vexlo_display_state_show_press_dir(h, i32), Only(DISPLAY), NullFails),
        new KindCase("display_press_origin", h => R.vexlo_display_state_show_press_origin(h, i32), Only(DISPLAY), NullFails),
        new KindCase("display_process_dir", h => R.vexlo_display_state_show_process_dir(h, i32), Only(DISPLAY), NullFails),
        new KindCase("display_cam_dir", h => R.vexlo_display_state_show_cam_dir(h, i32), Only(DISPLAY), NullFails),
        new KindCase("display_features", h => R.vexlo_display_state_show_features(h, i32), Only(DISPLAY), NullFails),
        new KindCase("display_all_ops", h => R.vexlo_display_state_display_all_ops(h, i32), Only(DISPLAY), NullFails),
        new KindCase("display_colour_style", h => R.vexlo_display_state_colour_style(h, i32), Only(DISPLAY), NullFails),
        new KindCase("display_label_show", h => R.vexlo_display_state_label_show(h, i32), Only(DISPLAY), NullFails),
        new KindCase("display_set_press_direction", h => R.vexlo_display_state_set_display_press_direction(h, 1), Only(DISPLAY), NullFails),
        new KindCase("display_set_press_origin", h => R.vexlo_display_state_set_display_press_origin(h, 1), Only(DISPLAY), NullFails),
        new KindCase("display_set_cam_directions", h => R.vexlo_display_state_set_display_cam_directions(h, 1), Only(DISPLAY), NullFails),
        new KindCase("display_set_features", h => R.vexlo_display_state_set_display_features(h, 1), Only(DISPLAY), NullFails),
        new KindCase("display_set_all_ops", h => R.vexlo_display_state_set_display_all_ops(h, 1), Only(DISPLAY), NullFails),
        new KindCase("display_set_colour_style", h => R.vexlo_display_state_set_colour_style(h, 1), Only(DISPLAY), NullFails),
        new KindCase("display_set_label_enabled", h => R.vexlo_display_state_set_label_enabled(h, 1), Only(DISPLAY), NullFails),
        new KindCase("display_set_flow", h => R.vexlo_display_state_set_display_process_flow_direction(h, 0, 1), Only(DISPLAY), NullFails),
        new KindCase("version_copy", h => R.vexlo_version_data_copy(h, scratchHandle), Only(VERSION), NullFails),
        new KindCase("version_assign_target", h => R.vexlo_version_data_assign(h, H[VERSION]), Only(VERSION), NullFails),
        new KindCase("version_assign_source", h => R.vexlo_version_data_assign(H[VERSION], h), Only(VERSION), NullFails),
        new KindCase("version_program_name", h => R.vexlo_version_data_program_name(h, IntPtr.Zero, Z(0), sz), Only(VERSION), NullFails),
        new KindCase("version_current_package", h => R.vexlo_version_data_current_package(h, IntPtr.Zero, Z(0), sz), Only(VERSION), NullFails),
        new KindCase("version_revision", h => R.vexlo_version_data_revision(h, IntPtr.Zero, Z(0), sz), Only(VERSION), NullFails),
        new KindCase("version_compile_date", h => R.vexlo_version_data_compile_date(h, IntPtr.Zero, Z(0), sz), Only(VERSION), NullFails),
        new KindCase("version_compile_time", h => R.vexlo_version_data_compile_time(h, IntPtr.Zero, Z(0), sz), Only(VERSION), NullFails),
        new KindCase("line_destroy", h => R.vexlo_line_feature_destroy(h), Only(LINE), NullAllowed),
        new KindCase("patch_destroy", h => R.vexlo_patch_feature_destroy(h), Only(PATCH), NullAllowed),
        new KindCase("display_destroy", h => R.vexlo_display_state_destroy(h), Only(DISPLAY), NullAllowed),
        new KindCase("version_destroy", h => R.vexlo_version_data_destroy(h), Only(VERSION), NullAllowed),
    };

    static void KindRows(KindCase[] cases, int first, int last, bool others)
    {
        foreach (KindCase c in cases) {
            if (others && c.Null != NullNotTried) {
                C.vexlo_clear_last_error();
                Outcome(c.Name, "null", c.Call(IntPtr.Zero));
            }
            for (int kind = first; kind <= last; ++kind) {
                if ((c.Accepted & Only(kind)) != 0)
                    continue;
                C.vexlo_clear_last_error();
                Outcome(c.Name, KindNames[kind], c.Call(H[kind]));
            }
            if (others) {
                C.vexlo_clear_last_error();
                Outcome(c.Name, "no handle", c.Call(NotAHandle));
            }
        }
    }

    static void CreateQtFreeHandles()
    {
        Status("create line", C.vexlo_line_feature_create(out H[LINE]));
        Status("create patch", C.vexlo_patch_feature_create(out H[PATCH]));
        Status("create display state", C.vexlo_display_state_create(1, 0, 1, 1, 1, 0, 0, 1, out H[DISPLAY]));
        Status("create version data", C.vexlo_version_data_create(out H[VERSION]));
    }

    static void DestroyQtFreeHandles()
    {
        Status("destroy line", C.vexlo_line_feature_destroy(H[LINE]));
        Status("destroy patch", C.vexlo_patch_feature_destroy(H[PATCH]));
        Status("destroy display state", C.vexlo_display_state_destroy(H[DISPLAY]));
        Status("destroy version data", C.vexlo_version_data_destroy(H[VERSION]));
    }

    static void HandleKinds()
    {
        Say("== handle kinds\n");
        CreateQtFreeHandles();
        KindRows(KindCases, 0, QtFreeKinds - 1, true);
        DestroyQtFreeHandles();
    }

    static readonly KindCase[] StageKindCases = {
        new KindCase("property_take", h => R.vexlo_cost_property_take(h, scratchHandle), Only(PROPERTY), NullFails),
        new KindCase("property_clone", h => R.vexlo_cost_property_clone(h, scratchHandle), Only(PROPERTY), NullFails),
        new KindCase("property_share_count", h => R.vexlo_cost_property_share_count(h, i32), Only(PROPERTY), NullFails),
        new KindCase("property_same_a", h => R.vexlo_cost_property_same(h, H[PROPERTY], i32), Only(PROPERTY), NullFails),
        new KindCase("property_same_b", h => R.vexlo_cost_property_same(H[PROPERTY], h, i32), Only(PROPERTY), NullFails),
        new KindCase("property_name", h => R.vexlo_cost_property_name(h, IntPtr.Zero, Z(0), sz), Only(PROPERTY), NullFails),
        new KindCase("property_set_name", h => R.vexlo_cost_property_set_name(h, S("n"), Z(1)), Only(PROPERTY), NullFails),
        new KindCase("property_value", h => R.vexlo_cost_property_value(h, f64), Only(PROPERTY), NullFails),
        new KindCase("property_set_value", h => R.vexlo_cost_property_set_value(h, 3.0), Only(PROPERTY), NullFails),
        new KindCase("driver_take", h => R.vexlo_cost_driver_enum_take(h, scratchHandle), Only(DRIVER), NullFails),
        new KindCase("driver_copy", h => R.vexlo_cost_driver_enum_copy(h, scratchHandle), Only(DRIVER), NullFails),
        new KindCase("driver_share_count", h => R.vexlo_cost_driver_enum_share_count(h, i32), Only(DRIVER), NullFails),
        new KindCase("driver_value", h => R.vexlo_cost_driver_enum_value(h, f64), Only(DRIVER), NullFails),
        new KindCase("driver_set_value", h => R.vexlo_cost_driver_enum_set_value(h, 3.0), Only(DRIVER), NullFails),
        new KindCase("driver_string", h => R.vexlo_cost_driver_enum_string(h, IntPtr.Zero, Z(0), sz), Only(DRIVER), NullFails),
        new KindCase("driver_set_string", h => R.vexlo_cost_driver_enum_set_string(h, S("n"), Z(1)), Only(DRIVER), NullFails),
        new KindCase("stage_clone", h => R.vexlo_stage_clone(h, scratchHandle), AnyStage, NullFails),
        new KindCase("stage_copy_to_source", h => R.vexlo_stage_copy_to(h, H[STAGE]), AnyStage, NullFails),
        new KindCase("stage_copy_to_target", h => R.vexlo_stage_copy_to(H[STAGE], h), AnyStage, NullFails),
        new KindCase("stage_label", h => R.vexlo_stage_label(h, IntPtr.Zero, Z(0), sz), AnyStage, NullFails),
        new KindCase("stage_set_label", h => R.vexlo_stage_set_label(h, S("OP1"), Z(3)), AnyStage, NullFails),
        new KindCase("stage_id", h => R.vexlo_stage_stage_id(h, i32), AnyStage, NullFails),
        new KindCase("stage_set_id", h => R.vexlo_stage_set_stage_id(h, 3), AnyStage, NullFails),
        new KindCase("stage_type", h => R.vexlo_stage_stage_type(h, i32), AnyStage, NullFails),
        new KindCase("stage_set_type", h => R.vexlo_stage_set_stage_type(h, 3), AnyStage, NullFails),
        new KindCase("stage_set_type_key", h => R.vexlo_stage_set_stage_type_key(h, S("key_draw"), Z(8)), AnyStage, NullFails),
        new KindCase("stage_type_string", h => R.vexlo_stage_type_string(h, IntPtr.Zero, Z(0), sz), AnyStage, NullFails),
        new KindCase("stage_set_type_string", h => R.vexlo_stage_set_type_string(h, S("n"), Z(1)), AnyStage, NullFails),
        new KindCase("stage_description", h => R.vexlo_stage_description(h, IntPtr.Zero, Z(0), sz), AnyStage, NullFails),
        new KindCase("stage_set_description", h => R.vexlo_stage_set_description(h, S("n"), Z(1)), AnyStage, NullFails),
        new KindCase("stage_tipping", h => R.vexlo_stage_tipping_vector(h, IntPtr.Zero, Z(0), sz), AnyStage, NullFails),
        new KindCase("stage_set_tipping", h => R.vexlo_stage_set_tipping_vector(h, f64, Z(1)), AnyStage, NullFails),
        new KindCase("stage_tool_length", h => R.vexlo_stage_tool_length(h, f64), AnyStage, NullFails),
        new KindCase("stage_set_tool_length", h => R.vexlo_stage_set_tool_length(h, 3.0), AnyStage, NullFails),
        new KindCase("stage_tool_height", h => R.vexlo_stage_tool_height(h, f64), AnyStage, NullFails),
        new KindCase("stage_set_tool_height", h => R.vexlo_stage_set_tool_height(h, 3.0), AnyStage, NullFails),
        new KindCase("stage_tool_width", h => R.vexlo_stage_tool_width(h, f64), AnyStage, NullFails),
        new KindCase("stage_set_tool_width", h => R.vexlo_stage_set_tool_width(h, 3.0), AnyStage, NullFails),
        new KindCase("stage_types", h => R.vexlo_stage_allowed_operation_types(h, IntPtr.Zero, Z(0), sz, IntPtr.Zero, Z(0), sz), AnyStage, NullFails),
        new KindCase("stage_set_types", h => R.vexlo_stage_set_allowed_operation_types(h, IntPtr.Zero, IntPtr.Zero, Z(0)), AnyStage, NullFails),
        new KindCase("stage_is_type", h => R.vexlo_stage_is_allowed_operation_type(h, S("n"), Z(1), i32), AnyStage, NullFails),
        new KindCase("stage_add_property_stage", h => R.vexlo_stage_add_cost_property(h, H[PROPERTY]), AnyStage, NullFails),
        new KindCase("stage_add_property_property", h => R.vexlo_stage_add_cost_property(H[STAGE], h), Only(PROPERTY), NullNotTried),
        new KindCase("stage_property_count", h => R.vexlo_stage_cost_property_count(h, i32), AnyStage, NullFails),
        new KindCase("stage_property_at", h => R.vexlo_stage_cost_property_at(h, 0, scratchHandle), AnyStage, NullFails),
        new KindCase("stage_set_property_at_stage", h => R.vexlo_stage_set_cost_property_at(h, 0, H[PROPERTY]), AnyStage, NullFails),
        new KindCase("stage_set_property_at_property", h => R.vexlo_stage_set_cost_property_at(H[STAGE], 0, h), Only(PROPERTY), NullNotTried),
        new KindCase("drawing_create_labelled_driver", h => R.vexlo_drawing_stage_create_labelled(S("OP1"), Z(3), h, scratchHandle), Only(DRIVER), NullNotTried),
        new KindCase("drawing_type_value", h => R.vexlo_drawing_stage_drawing_type_value(h, f64), Only(DRAWING), NullFails),
        new KindCase("drawing_type_string", h => R.vexlo_drawing_stage_drawing_type_string(h, IntPtr.Zero, Z(0), sz), Only(DRAWING), NullFails),
        new KindCase("drawing_set_type_stage", h => R.vexlo_drawing_stage_set_drawing_type(h, H[DRIVER]), Only(DRAWING), NullFails),
        new KindCase("drawing_set_type_driver", h => R.vexlo_drawing_stage_set_drawing_type(H[DRAWING], h), Only(DRIVER), NullNotTried),
        new KindCase("stage_destroy", h => R.vexlo_stage_destroy(h), AnyStage, NullAllowed),
        new KindCase("drawing_destroy", h => R.vexlo_drawing_stage_destroy(h), Only(DRAWING), NullAllowed),
        new KindCase("property_release", h => R.vexlo_cost_property_release(h), Only(PROPERTY), NullAllowed),
        new KindCase("driver_release", h => R.vexlo_cost_driver_enum_release(h), Only(DRIVER), NullAllowed),
    };

    static void CreateStageHandles()
    {
        Status("create stage", R.vexlo_stage_create(scratchHandle));
        H[STAGE] = Marshal.ReadIntPtr(scratchHandle);
        Status("create drawing stage", R.vexlo_drawing_stage_create(scratchHandle));
        H[DRAWING] = Marshal.ReadIntPtr(scratchHandle);
        Status("create cost property", C.vexlo_cost_property_create(B("die"), Z(3), 1.5, out H[PROPERTY]));
        Status("create cost driver", C.vexlo_cost_driver_enum_create(2.0, B("deep draw"), Z(9), out H[DRIVER]));
    }

    static void DestroyStageHandles()
    {
        Status("destroy stage", C.vexlo_stage_destroy(H[STAGE]));
        Status("destroy drawing stage", C.vexlo_drawing_stage_destroy(H[DRAWING]));
        Status("release cost property", C.vexlo_cost_property_release(H[PROPERTY]));
        Status("release cost driver", C.vexlo_cost_driver_enum_release(H[DRIVER]));
    }

    static string SetOrNull(IntPtr p) { return p != IntPtr.Zero ? "set" : "null"; }

    static void StageHandleKinds()
    {
        Say("== stage handle kinds\n");
        CreateQtFreeHandles();
        CreateStageHandles();
        KindRows(KindCases, QtFreeKinds, KINDS - 1, false);
        KindRows(StageKindCases, 0, KINDS - 1, true);
        Say("drawing stage as stage: " + (C.vexlo_drawing_stage_as_stage(H[DRAWING]) == H[DRAWING] ? "same" : "other") + "\n");
        Say("null as stage: " + SetOrNull(C.vexlo_drawing_stage_as_stage(IntPtr.Zero)) + "\n");
        Say("plain stage as stage: " + SetOrNull(C.vexlo_drawing_stage_as_stage(H[STAGE])) + "\n");
        Say("drawing stage as drawing stage: " + (C.vexlo_stage_as_drawing_stage(H[DRAWING]) == H[DRAWING] ? "same" : "other") + "\n");
        Say("plain stage as drawing stage: " + SetOrNull(C.vexlo_stage_as_drawing_stage(H[STAGE])) + "\n");
        Say("patch as drawing stage: " + SetOrNull(C.vexlo_stage_as_drawing_stage(H[PATCH])) + "\n");
        DestroyQtFreeHandles();
        DestroyStageHandles();
    }

    // ---- Each parameter that is no handle, given a null where it must not be (and a buffer
    // too small): nothing is made (the out handle keeps what it held) or written.
    class FailureCase
    {
        public string Name; public Func<int> Call;
        public FailureCase(string name, Func<int> call) { Name = name; Call = call; }
    }

    static void FailureRows(FailureCase[] cases)
    {
        Marshal.WriteIntPtr(failureRecord, (int)Marshal.OffsetOf(typeof(Record), "Name"), failureName);
        foreach (FailureCase c in cases) {
            Marshal.WriteIntPtr(scratchHandle, failureRecord);
            for (int i = 0; i < 8; ++i) Marshal.WriteByte(failureBuffer, i, Canary);
            C.vexlo_clear_last_error();
            int s = c.Call();
            bool untouched = true;
            for (int i = 0; i < 8; ++i) untouched &= Marshal.ReadByte(failureBuffer, i) == Canary;
            Say(c.Name + ": status " + s + " last " + C.vexlo_last_error_status() + " \"" + CText(C.vexlo_last_error()) + "\"; "
                + (Marshal.ReadIntPtr(scratchHandle) == failureRecord ? "out kept" : "out written") + "; "
                + (untouched ? "buffer untouched" : "buffer written") + "\n");
        }
    }

    static readonly FailureCase[] FailureCases = {
        new FailureCase("line_create_out", () => R.vexlo_line_feature_create(IntPtr.Zero)),
        new FailureCase("line_create_with_values_name", () => R.vexlo_line_feature_create_with_values(1.0, IntPtr.Zero, Z(3), 7, scratchHandle)),
        new FailureCase("line_create_with_values_out", () => R.vexlo_line_feature_create_with_values(1.0, S("n"), Z(1), 7, IntPtr.Zero)),
        new FailureCase("line_create_from_record_record", () => R.vexlo_line_feature_create_from_record(IntPtr.Zero, scratchHandle)),
        new FailureCase("line_create_from_record_out", () => R.vexlo_line_feature_create_from_record(failureRecord, IntPtr.Zero)),
        new FailureCase("line_to_record_record", () => R.vexlo_line_feature_to_record(H[LINE], IntPtr.Zero)),
        new FailureCase("line_from_record_record", () => R.vexlo_line_feature_from_record(H[LINE], IntPtr.Zero)),
        new FailureCase("line_add_unit_unit", () => R.vexlo_line_feature_add_processing_unit(H[LINE], IntPtr.Zero)),
        new FailureCase("line_print_size", () => R.vexlo_line_feature_print(H[LINE], failureBuffer, Z(8), IntPtr.Zero)),
        new FailureCase("line_name_size", () => R.vexlo_line_feature_name(H[LINE], failureBuffer, Z(8), IntPtr.Zero)),
        new FailureCase("patch_create_out", () => R.vexlo_patch_feature_create(IntPtr.Zero)),
        new FailureCase("patch_create_from_record_record", () => R.vexlo_patch_feature_create_from_record(IntPtr.Zero, scratchHandle)),
        new FailureCase("patch_create_from_record_out", () => R.vexlo_patch_feature_create_from_record(failureRecord, IntPtr.Zero)),
        new FailureCase("patch_to_record_record", () => R.vexlo_patch_feature_to_record(H[PATCH], IntPtr.Zero)),
        new FailureCase("patch_from_record_record", () => R.vexlo_patch_feature_from_record(H[PATCH], IntPtr.Zero)),
        new FailureCase("patch_add_unit_unit", () => R.vexlo_patch_feature_add_processing_unit(H[PATCH], IntPtr.Zero)),
        new FailureCase("patch_print_size", () => R.vexlo_patch_feature_print(H[PATCH], failureBuffer, Z(8), IntPtr.Zero)),
        new FailureCase("display_create_out", () => R.vexlo_display_state_create(1, 2, 3, 4, 5, 6, 7, 8, IntPtr.Zero)),
        new FailureCase("version_create_out", () => R.vexlo_version_data_create(IntPtr.Zero)),
        new FailureCase("version_program_name_size", () => R.vexlo_version_data_program_name(H[VERSION], failureBuffer, Z(8), IntPtr.Zero)),
        new FailureCase("version_compile_time_size", () => R.vexlo_version_data_compile_time(H[VERSION], failureBuffer, Z(8), IntPtr.Zero)),
        new FailureCase("version_program_name_buffer", () => R.vexlo_version_data_program_name(H[VERSION], IntPtr.Zero, Z(4), sz)),
        new FailureCase("line_ids_buffer", () => R.vexlo_line_feature_included_feature_ids(H[LINE], IntPtr.Zero, Z(4), sz)),
        new FailureCase("version_program_name_small", () => R.vexlo_version_data_program_name(H[VERSION], failureBuffer, Z(8), sz)),
    };

    static void Failures()
    {
        Say("== failures\n");
        CreateQtFreeHandles();
        FailureRows(FailureCases);
        DestroyQtFreeHandles();
    }

    static readonly FailureCase[] StageFailureCases = {
        new FailureCase("property_create_name", () => R.vexlo_cost_property_create(IntPtr.Zero, Z(3), 1.0, scratchHandle)),
        new FailureCase("property_create_out", () => R.vexlo_cost_property_create(S("n"), Z(1), 1.0, IntPtr.Zero)),
        new FailureCase("property_name_size", () => R.vexlo_cost_property_name(H[PROPERTY], failureBuffer, Z(8), IntPtr.Zero)),
        new FailureCase("property_set_name_name", () => R.vexlo_cost_property_set_name(H[PROPERTY], IntPtr.Zero, Z(3))),
        new FailureCase("driver_create_text", () => R.vexlo_cost_driver_enum_create(1.0, IntPtr.Zero, Z(3), scratchHandle)),
        new FailureCase("driver_create_out", () => R.vexlo_cost_driver_enum_create(1.0, S("t"), Z(1), IntPtr.Zero)),
        new FailureCase("driver_string_size", () => R.vexlo_cost_driver_enum_string(H[DRIVER], failureBuffer, Z(8), IntPtr.Zero)),
        new FailureCase("driver_set_string_text", () => R.vexlo_cost_driver_enum_set_string(H[DRIVER], IntPtr.Zero, Z(3))),
        new FailureCase("stage_create_out", () => R.vexlo_stage_create(IntPtr.Zero)),
        new FailureCase("stage_create_labelled_label", () => R.vexlo_stage_create_labelled(IntPtr.Zero, Z(3), scratchHandle)),
        new FailureCase("stage_create_labelled_out", () => R.vexlo_stage_create_labelled(S("OP1"), Z(3), IntPtr.Zero)),
        new FailureCase("stage_set_label_label", () => R.vexlo_stage_set_label(H[STAGE], IntPtr.Zero, Z(3))),
        new FailureCase("stage_set_type_key_key", () => R.vexlo_stage_set_stage_type_key(H[STAGE], IntPtr.Zero, Z(3))),
        new FailureCase("stage_set_type_string_text", () => R.vexlo_stage_set_type_string(H[STAGE], IntPtr.Zero, Z(3))),
        new FailureCase("stage_set_description_text", () => R.vexlo_stage_set_description(H[STAGE], IntPtr.Zero, Z(3))),
        new FailureCase("stage_is_type_name", () => R.vexlo_stage_is_allowed_operation_type(H[STAGE], IntPtr.Zero, Z(3), i32)),
        new FailureCase("stage_is_type_out", () => R.vexlo_stage_is_allowed_operation_type(H[STAGE], S("n"), Z(1), IntPtr.Zero)),
        new FailureCase("stage_set_tipping_values", () => R.vexlo_stage_set_tipping_vector(H[STAGE], IntPtr.Zero, Z(2))),
        new FailureCase("stage_property_at_out", () => R.vexlo_stage_cost_property_at(H[STAGE], 0, IntPtr.Zero)),
        new FailureCase("drawing_create_out", () => R.vexlo_drawing_stage_create(IntPtr.Zero)),
        new FailureCase("drawing_create_labelled_label", () => R.vexlo_drawing_stage_create_labelled(IntPtr.Zero, Z(3), IntPtr.Zero, scratchHandle)),
        new FailureCase("drawing_create_labelled_out", () => R.vexlo_drawing_stage_create_labelled(S("OP1"), Z(3), IntPtr.Zero, IntPtr.Zero)),
        new FailureCase("drawing_type_string_size", () => R.vexlo_drawing_stage_drawing_type_string(H[DRAWING], failureBuffer, Z(8), IntPtr.Zero)),
        new FailureCase("stage_tipping_small", () => R.vexlo_stage_tipping_vector(H[STAGE], failureBuffer, Z(0), sz)),
    };

    static void StageFailures()
    {
        Say("== stage failures\n");
        CreateStageHandles();
        FailureRows(StageFailureCases);
        DestroyStageHandles();
    }

    // ---- The two-call idiom at its edges, over every text and list getter.
    delegate int RawCall(IntPtr handle, IntPtr buffer, UIntPtr capacity, IntPtr size);

    static bool AllCanary(IntPtr p, int offset, int size)
    {
        for (int i = 0; i < size; ++i)
            if (Marshal.ReadByte(p, offset + i) != Canary) return false;
        return true;
    }

    static ulong ReadSize(IntPtr p) { return IntPtr.Size == 8 ? (ulong)Marshal.ReadInt64(p) : (uint)Marshal.ReadInt32(p); }
    static void WriteSize(IntPtr p, ulong v) { if (IntPtr.Size == 8) Marshal.WriteInt64(p, (long)v); else Marshal.WriteInt32(p, (int)v); }

    static readonly IntPtr edgeBuffer = Filled(512, Canary), edgeSize = Filled(8, 0);

    static void Fill(IntPtr p, int size) { for (int i = 0; i < size; ++i) Marshal.WriteByte(p, i, Canary); }

    static byte[] Read(IntPtr p, int size) { byte[] b = new byte[size]; Marshal.Copy(p, b, 0, size); return b; }

    static void TextEdges(string label, RawCall get, IntPtr handle, bool shown)
    {
        WriteSize(edgeSize, 0x5A5A5A5A);
        get(handle, IntPtr.Zero, UIntPtr.Zero, edgeSize);
        ulong size = ReadSize(edgeSize);
        bool fits = size < 200;
        int n = fits ? (int)size : 0;
        Fill(edgeBuffer, 256);
        WriteSize(edgeSize, 0x5A5A5A5A);
        int exactStatus = get(handle, edgeBuffer, Z(n), edgeSize);
        ulong exact = ReadSize(edgeSize);
        if (shown) {
            Say(label + ": size " + (uint)size + "; exact status " + exactStatus + " size " + (uint)exact + " ");
            Bytes(Read(edgeBuffer, n), n);
        } else {
            bool printable = true;
            foreach (byte c in Read(edgeBuffer, n)) printable &= c >= 0x20 && c < 0x7f;
            Say(label + ": exact status " + exactStatus + " size " + (exact == size ? "as queried" : "other") + " "
                + (printable ? "printable" : "not printable"));
        }
        Say(" " + (fits && AllCanary(edgeBuffer, n, 256 - n) ? "nothing after" : "written after"));
        Fill(edgeBuffer, 256);
        WriteSize(edgeSize, 0x5A5A5A5A);
        int moreStatus = get(handle, edgeBuffer, Z(fits ? n + 1 : 0), edgeSize);
        Say("; one more status " + moreStatus + " " + (fits && Marshal.ReadByte(edgeBuffer, n) == 0 ? "nul" : "no-nul") + " "
            + (fits && AllCanary(edgeBuffer, n + 1, 256 - n - 1) ? "nothing after" : "written after"));
        Fill(edgeBuffer, 256);
        WriteSize(edgeSize, 0x5A5A5A5A);
        moreStatus = get(handle, edgeBuffer, Z(fits && n > 0 ? n - 1 : 0), edgeSize);
        ulong more = ReadSize(edgeSize);
        if (shown)
            Say("; one short status " + moreStatus + " size " + (uint)more);
        else
            Say("; one short status " + moreStatus + " size " + (more == size ? "as queried" : "other"));
        Say(" " + (AllCanary(edgeBuffer, 0, 256) ? "untouched" : "written"));
        Fill(edgeBuffer, 256);
        WriteSize(edgeSize, 0x5A5A5A5A);
        int zeroStatus = get(handle, edgeBuffer, UIntPtr.Zero, edgeSize);
        ulong zero = ReadSize(edgeSize);
        int nullBuffer = get(handle, IntPtr.Zero, Z(4), edgeSize);
        int noSize = get(handle, edgeBuffer, Z(256), IntPtr.Zero);
        if (shown)
            Say("; capacity 0 status " + zeroStatus + " size " + (uint)zero);
        else
            Say("; capacity 0 status " + zeroStatus + " size " + (zero == size ? "as queried" : "other"));
        Say(" " + (AllCanary(edgeBuffer, 0, 256) ? "untouched" : "written") + "; null buffer status " + nullBuffer
            + "; no size status " + noSize + "\n");
    }

    static void ListEdges(string label, RawCall get, IntPtr handle, int element)
    {
        WriteSize(edgeSize, 0x5A5A5A5A);
        int query = get(handle, IntPtr.Zero, UIntPtr.Zero, edgeSize);
        ulong count = ReadSize(edgeSize), shortCount = 0x5A5A5A5A, exact = 0x5A5A5A5A;
        int shortStatus = Ok, exactStatus = Ok;
        string shortWrite = "", exactWrite = "";
        if (query == Ok && count > 0 && count * (ulong)element < 512) {
            int n = (int)count;
            Fill(edgeBuffer, 512);
            WriteSize(edgeSize, 0x5A5A5A5A);
            shortStatus = get(handle, edgeBuffer, Z(n - 1), edgeSize);
            shortCount = ReadSize(edgeSize);
            shortWrite = AllCanary(edgeBuffer, 0, 512) ? " untouched" : " written";
            WriteSize(edgeSize, 0x5A5A5A5A);
            exactStatus = get(handle, edgeBuffer, Z(n), edgeSize);
            exact = ReadSize(edgeSize);
            exactWrite = (AllCanary(edgeBuffer, 0, n * element) ? " not written" : " written")
                + (AllCanary(edgeBuffer, n * element, 512 - n * element) ? ", nothing after" : ", written after");
        }
        int nullBuffer = get(handle, IntPtr.Zero, Z(1), edgeSize);
        int noCount = get(handle, edgeBuffer, Z(512 / element), IntPtr.Zero);
        Say(label + ": status " + query + " count " + (uint)count + "; one short status " + shortStatus + " count " + (uint)shortCount
            + shortWrite + "; exact status " + exactStatus + " count " + (uint)exact + exactWrite + "; null buffer status "
            + nullBuffer + "; no count status " + noCount + "\n");
    }

    static readonly byte[] NameBytes = { 0x54, 0x72, 0xC3, 0xA4, 0x67, 0x65, 0x72, 0x00, 0x20, 0x37, 0xFF };
    static readonly byte[] OtherBytes = { 0x01, 0x7a, 0x77, 0x65, 0x69, 0x74, 0x65, 0x72, 0x00, 0x4e, 0x61, 0x6d, 0x65 };
    static readonly IntPtr unitText0 = S("u0"), unitText1 = S("u1");
    static readonly ProcessUnit[] SomeUnits = {
        new ProcessUnit { Word0 = 11, Word1 = 12, Word2 = 13, Text = unitText0, Word4 = 14, Word5 = 15, Word6 = 16 },
        new ProcessUnit { Word0 = 21, Word1 = 22, Word2 = 23, Text = IntPtr.Zero, Word4 = 24, Word5 = 25, Word6 = 26 },
        new ProcessUnit { Word0 = 31, Word1 = 32, Word2 = 33, Text = unitText0, Word4 = 34, Word5 = 35, Word6 = 36 } };
    static readonly int[] SomeIds = { -5, 2147483647, 0, 77, -2147483647 - 1 };
    static readonly double[] SomeValues = { 0.25, -0.5, 1.0, 6.0, -1e300, 1e-300 };

    static T[] Part<T>(T[] values, int first, int count) { T[] part = new T[count]; Array.Copy(values, first, part, 0, count); return part; }

    static void TwoCallEdges()
    {
        Say("== two-call idiom\n");
        CreateQtFreeHandles();
        Status("fill line name", C.vexlo_line_feature_set_name(H[LINE], NameBytes, Z(NameBytes.Length)));
        Status("fill line ids", C.vexlo_line_feature_set_included_feature_ids(H[LINE], SomeIds, Z(SomeIds.Length)));
        Status("fill line units", C.vexlo_line_feature_set_processing_units(H[LINE], SomeUnits, Z(SomeUnits.Length)));
        Status("fill line direction", C.vexlo_line_feature_set_processing_direction(H[LINE], SomeValues, Z(SomeValues.Length)));
        Status("fill line bbox", C.vexlo_line_feature_set_bbox(H[LINE], SomeValues, Z(4)));
        Status("fill patch name", C.vexlo_patch_feature_set_name(H[PATCH], OtherBytes, Z(OtherBytes.Length)));
        Status("fill patch ids", C.vexlo_patch_feature_set_included_feature_ids(H[PATCH], SomeIds, Z(3)));
        Status("fill patch units", C.vexlo_patch_feature_set_processing_units(H[PATCH], SomeUnits, Z(2)));
        Status("fill patch direction", C.vexlo_patch_feature_set_processing_direction(H[PATCH], SomeValues, Z(5)));
        Status("fill patch bbox", C.vexlo_patch_feature_set_bbox(H[PATCH], Part(SomeValues, 1, 2), Z(2)));
        TextEdges("line name", R.vexlo_line_feature_name, H[LINE], true);
        TextEdges("line print", R.vexlo_line_feature_print, H[LINE], true);
        TextEdges("patch name", R.vexlo_patch_feature_name, H[PATCH], true);
        TextEdges("patch print", R.vexlo_patch_feature_print, H[PATCH], true);
        TextEdges("program name", R.vexlo_version_data_program_name, H[VERSION], true);
        TextEdges("current package", R.vexlo_version_data_current_package, H[VERSION], true);
        TextEdges("revision", R.vexlo_version_data_revision, H[VERSION], true);
        TextEdges("compile date", R.vexlo_version_data_compile_date, H[VERSION], false);
        TextEdges("compile time", R.vexlo_version_data_compile_time, H[VERSION], false);
        int unitSize = Marshal.SizeOf(typeof(ProcessUnit));
        ListEdges("line ids", R.vexlo_line_feature_included_feature_ids, H[LINE], 4);
        ListEdges("line units", R.vexlo_line_feature_processing_units, H[LINE], unitSize);
        ListEdges("line direction", R.vexlo_line_feature_processing_direction, H[LINE], 8);
        ListEdges("line bbox", R.vexlo_line_feature_bbox, H[LINE], 8);
        ListEdges("patch ids", R.vexlo_patch_feature_included_feature_ids, H[PATCH], 4);
        ListEdges("patch trim curves", R.vexlo_patch_feature_included_trim_curves, H[PATCH], 4);
        ListEdges("patch units", R.vexlo_patch_feature_processing_units, H[PATCH], unitSize);
        ListEdges("patch direction", R.vexlo_patch_feature_processing_direction, H[PATCH], 8);
        ListEdges("patch bbox", R.vexlo_patch_feature_bbox, H[PATCH], 8);
        DestroyQtFreeHandles();
    }

    // ---- Features: every member after each setter, from a full feature.
    static void LineSnapshot(string label, IntPtr line)
    {
        Text(label + " name", C.vexlo_line_feature_name, line);
        Int(label + " type", C.vexlo_line_feature_type, line);
        Int(label + " fid", C.vexlo_line_feature_fid, line);
        Int(label + " tip group", C.vexlo_line_feature_tip_group, line);
        Int(label + " cutable", C.vexlo_line_feature_cutable_from_z, line);
        Double(label + " area", C.vexlo_line_feature_area, line);
        Double(label + " length", C.vexlo_line_feature_length, line);
        Ints(label + " ids", C.vexlo_line_feature_included_feature_ids, line);
        Units(label + " units", C.vexlo_line_feature_processing_units, line);
        Doubles(label + " direction", C.vexlo_line_feature_processing_direction, line);
        Doubles(label + " bbox", C.vexlo_line_feature_bbox, line);
    }

    static void PatchSnapshot(string label, IntPtr patch)
    {
        Text(label + " name", C.vexlo_patch_feature_name, patch);
        Int(label + " type", C.vexlo_patch_feature_type, patch);
        Int(label + " fid", C.vexlo_patch_feature_fid, patch);
        Int(label + " tip group", C.vexlo_patch_feature_tip_group, patch);
        Double(label + " area", C.vexlo_patch_feature_area, patch);
        Double(label + " cut length", C.vexlo_patch_feature_cut_length, patch);
        Double(label + " form length", C.vexlo_patch_feature_form_length, patch);
        Ints(label + " ids", C.vexlo_patch_feature_included_feature_ids, patch);
        Ints(label + " trim curves", C.vexlo_patch_feature_included_trim_curves, patch);
        Units(label + " units", C.vexlo_patch_feature_processing_units, patch);
        Doubles(label + " direction", C.vexlo_patch_feature_processing_direction, patch);
        Doubles(label + " bbox", C.vexlo_patch_feature_bbox, patch);
    }

    // The first failure of a run of calls, or success.
    static int First(params int[] statuses)
    {
        foreach (int s in statuses) if (s != Ok) return s;
        return Ok;
    }

    static readonly double[] FullBBox = { 1.5, -2.5 };

    static IntPtr FullLine()
    {
        IntPtr line;
        int first = C.vexlo_line_feature_create(out line);
        first = First(first,
            C.vexlo_line_feature_set_name(line, NameBytes, Z(NameBytes.Length)),
            C.vexlo_line_feature_set_type(line, -1234567),
            C.vexlo_line_feature_set_fid(line, -40213),
            C.vexlo_line_feature_set_cutable_from_z(line, 0),
            C.vexlo_line_feature_set_area(line, -7.75),
            C.vexlo_line_feature_set_length(line, 1234.5),
            C.vexlo_line_feature_set_included_feature_ids(line, SomeIds, Z(SomeIds.Length)),
            C.vexlo_line_feature_set_processing_units(line, SomeUnits, Z(SomeUnits.Length)),
            C.vexlo_line_feature_set_processing_direction(line, SomeValues, Z(SomeValues.Length)),
            C.vexlo_line_feature_set_bbox(line, FullBBox, Z(2)));
        Status("full line", first);
        return line;
    }

    static IntPtr FullPatch()
    {
        IntPtr patch;
        int first = C.vexlo_patch_feature_create(out patch);
        first = First(first,
            C.vexlo_patch_feature_set_name(patch, NameBytes, Z(NameBytes.Length)),
            C.vexlo_patch_feature_set_type(patch, -1234567),
            C.vexlo_patch_feature_set_fid(patch, -40213),
            C.vexlo_patch_feature_set_area(patch, -7.75),
            C.vexlo_patch_feature_set_cut_length(patch, 1234.5),
            C.vexlo_patch_feature_set_form_length(patch, 88.125),
            C.vexlo_patch_feature_set_included_trim_curves(patch, SomeIds, Z(SomeIds.Length)),
            C.vexlo_patch_feature_set_processing_units(patch, SomeUnits, Z(SomeUnits.Length)),
            C.vexlo_patch_feature_set_processing_direction(patch, SomeValues, Z(SomeValues.Length)),
            C.vexlo_patch_feature_set_bbox(patch, FullBBox, Z(2)));
        Status("full patch", first);
        return patch;
    }

    static readonly int[] NewIds = { 9, -9 };
    // mcs takes the literal -0.0 of an array initializer for 0.0: the bits of -0.0.
    static readonly double NegativeZero = BitConverter.Int64BitsToDouble(long.MinValue);
    static readonly double[] NewValues = { NegativeZero, 3.25, 1.0 };
    static readonly ProcessUnit NewUnit = new ProcessUnit { Word0 = -1, Word1 = -2, Word2 = -3, Text = unitText1, Word4 = -4, Word5 = -5, Word6 = -6 };
    static readonly double[] SixValues = { NegativeZero, 3.25, 1.0, -7.5, 1e-310, 2.0 };
    static readonly double[] NineValues = { 9.5, -8.5, 7.5, -6.5, 5.5, -4.5, 3.5, -2.5, 1.5 };
    // (size_t)-1 / 4: a count longer than memory.
    static readonly UIntPtr Huge = IntPtr.Size == 8 ? new UIntPtr(ulong.MaxValue / 4) : new UIntPtr(uint.MaxValue / 4);

    class SetterCase
    {
        public string Name; public Func<IntPtr, int> Line, Patch;
        public SetterCase(string name, Func<IntPtr, int> line, Func<IntPtr, int> patch) { Name = name; Line = line; Patch = patch; }
    }

    static int AddUnit(IntPtr f, bool line)
    {
        ProcessUnit unit = NewUnit;
        return line ? C.vexlo_line_feature_add_processing_unit(f, ref unit) : C.vexlo_patch_feature_add_processing_unit(f, ref unit);
    }

    static readonly SetterCase[] SetterCases = {
        new SetterCase("name with NUL and high bytes", f => C.vexlo_line_feature_set_name(f, OtherBytes, Z(OtherBytes.Length)),
                       f => C.vexlo_patch_feature_set_name(f, OtherBytes, Z(OtherBytes.Length))),
        new SetterCase("empty name from null", f => C.vexlo_line_feature_set_name(f, null, Z(0)), f => C.vexlo_patch_feature_set_name(f, null, Z(0))),
        new SetterCase("type", f => C.vexlo_line_feature_set_type(f, 2147483647), f => C.vexlo_patch_feature_set_type(f, 2147483647)),
        new SetterCase("fid", f => C.vexlo_line_feature_set_fid(f, -2147483647 - 1), f => C.vexlo_patch_feature_set_fid(f, -2147483647 - 1)),
        new SetterCase("area -0.0", f => C.vexlo_line_feature_set_area(f, -0.0), f => C.vexlo_patch_feature_set_area(f, -0.0)),
        new SetterCase("length, cut length", f => C.vexlo_line_feature_set_length(f, 1e300), f => C.vexlo_patch_feature_set_cut_length(f, 1e300)),
        new SetterCase("form length", null, f => C.vexlo_patch_feature_set_form_length(f, -3.5)),
        new SetterCase("cutable from z", f => C.vexlo_line_feature_set_cutable_from_z(f, 42), null),
        new SetterCase("included ids", f => C.vexlo_line_feature_set_included_feature_ids(f, NewIds, Z(2)),
                       f => C.vexlo_patch_feature_set_included_feature_ids(f, NewIds, Z(2))),
        new SetterCase("included trim curves", null, f => C.vexlo_patch_feature_set_included_trim_curves(f, NewIds, Z(2))),
        new SetterCase("no ids from null", f => C.vexlo_line_feature_set_included_feature_ids(f, null, Z(0)),
                       f => C.vexlo_patch_feature_set_included_feature_ids(f, null, Z(0))),
        new SetterCase("units", f => C.vexlo_line_feature_set_processing_units(f, new[] { NewUnit }, Z(1)),
                       f => C.vexlo_patch_feature_set_processing_units(f, new[] { NewUnit }, Z(1))),
        new SetterCase("add unit", f => AddUnit(f, true), f => AddUnit(f, false)),
        new SetterCase("direction", f => C.vexlo_line_feature_set_processing_direction(f, NewValues, Z(3)),
                       f => C.vexlo_patch_feature_set_processing_direction(f, NewValues, Z(3))),
        new SetterCase("direction of as many values", f => C.vexlo_line_feature_set_processing_direction(f, SixValues, Z(6)),
                       f => C.vexlo_patch_feature_set_processing_direction(f, SixValues, Z(6))),
        new SetterCase("no direction from null", f => C.vexlo_line_feature_set_processing_direction(f, null, Z(0)),
                       f => C.vexlo_patch_feature_set_processing_direction(f, null, Z(0))),
        new SetterCase("direction of more values", f => C.vexlo_line_feature_set_processing_direction(f, NineValues, Z(9)),
                       f => C.vexlo_patch_feature_set_processing_direction(f, NineValues, Z(9))),
        new SetterCase("bounding box", f => C.vexlo_line_feature_set_bbox(f, NewValues, Z(3)), f => C.vexlo_patch_feature_set_bbox(f, NewValues, Z(3))),
        new SetterCase("init", f => C.vexlo_line_feature_init(f), null),
        new SetterCase("null name of 3 bytes", f => C.vexlo_line_feature_set_name(f, null, Z(3)), f => C.vexlo_patch_feature_set_name(f, null, Z(3))),
        new SetterCase("null ids of 2", f => C.vexlo_line_feature_set_included_feature_ids(f, null, Z(2)),
                       f => C.vexlo_patch_feature_set_included_feature_ids(f, null, Z(2))),
        new SetterCase("direction longer than memory", f => C.vexlo_line_feature_set_processing_direction(f, NewValues, Huge),
                       f => C.vexlo_patch_feature_set_processing_direction(f, NewValues, Huge)),
        new SetterCase("null unit", f => R.vexlo_line_feature_add_processing_unit(f, IntPtr.Zero),
                       f => R.vexlo_patch_feature_add_processing_unit(f, IntPtr.Zero)),
    };

    static void FeatureSetters()
    {
        Say("== feature setters\n");
        foreach (SetterCase c in SetterCases) {
            Say("-- " + c.Name + "\n");
            if (c.Line != null) {
                IntPtr line = FullLine();
                Status("line", c.Line(line));
                LineSnapshot("line", line);
                Status("destroy line", C.vexlo_line_feature_destroy(line));
            }
            if (c.Patch != null) {
                IntPtr patch = FullPatch();
                Status("patch", c.Patch(patch));
                PatchSnapshot("patch", patch);
                Status("destroy patch", C.vexlo_patch_feature_destroy(patch));
            }
        }
    }

    static void ShowFlag(string label, Func<IntPtr, int> call)
    {
        Marshal.WriteInt32(i32, UnsetInt);
        int s = call(i32);
        ShowInt(label, s, Marshal.ReadInt32(i32));
    }

    // ---- Features: constructors, copies, assignment, equality and print.
    static void FeatureObjects()
    {
        IntPtr line, lineCopy, named, patch, patchCopy;
        Say("== feature objects\n");
        Status("line defaults", C.vexlo_line_feature_create(out line));
        LineSnapshot("line defaults", line);
        Status("patch defaults", C.vexlo_patch_feature_create(out patch));
        PatchSnapshot("patch defaults", patch);
        Status("destroy line", C.vexlo_line_feature_destroy(line));
        Status("destroy patch", C.vexlo_patch_feature_destroy(patch));

        Status("line with values", C.vexlo_line_feature_create_with_values(100.25, B("L1"), Z(2), 9, out named));
        LineSnapshot("line with values", named);
        Text("line with values print", C.vexlo_line_feature_print, named);
        Status("line with values print information", C.vexlo_line_feature_print_information(named));

        line = FullLine();
        Status("line copy", C.vexlo_line_feature_copy(line, out lineCopy));
        LineSnapshot("line copy", lineCopy);
        ShowFlag("equal copies", f => R.vexlo_line_feature_equal(line, lineCopy, f));
        ShowFlag("equal to one of other values", f => R.vexlo_line_feature_equal(line, named, f));
        Status("assign", C.vexlo_line_feature_assign(named, line));
        LineSnapshot("assigned", named);
        Status("assign to itself", C.vexlo_line_feature_assign(named, named));
        LineSnapshot("assigned to itself", named);
        Status("destroy line", C.vexlo_line_feature_destroy(line));
        Status("destroy line copy", C.vexlo_line_feature_destroy(lineCopy));
        Status("destroy line with values", C.vexlo_line_feature_destroy(named));

        patch = FullPatch();
        Status("patch copy", C.vexlo_patch_feature_copy(patch, out patchCopy));
        PatchSnapshot("patch copy", patchCopy);
        ShowFlag("patch equal", f => R.vexlo_patch_feature_equal(patch, patchCopy, f));
        ShowFlag("patch not equal", f => R.vexlo_patch_feature_not_equal(patch, patchCopy, f));
        Status("patch copy fid", C.vexlo_patch_feature_set_fid(patchCopy, 8));
        ShowFlag("patch equal after a new fid", f => R.vexlo_patch_feature_equal(patch, patchCopy, f));
        ShowFlag("patch not equal after a new fid", f => R.vexlo_patch_feature_not_equal(patch, patchCopy, f));
        Status("patch copy name", C.vexlo_patch_feature_set_name(patchCopy, B("P7"), Z(2)));
        Status("patch copy type", C.vexlo_patch_feature_set_type(patchCopy, 2));
        Status("patch copy area", C.vexlo_patch_feature_set_area(patchCopy, 3.5));
        Status("patch copy cut length", C.vexlo_patch_feature_set_cut_length(patchCopy, 10));
        Status("patch copy form length", C.vexlo_patch_feature_set_form_length(patchCopy, 2.25));
        Text("patch copy print", C.vexlo_patch_feature_print, patchCopy);
        Status("patch copy print information", R.vexlo_patch_feature_print_information(patchCopy));
        Status("patch assign", R.vexlo_patch_feature_assign(patchCopy, patch));
        PatchSnapshot("patch assigned", patchCopy);
        Status("destroy patch", C.vexlo_patch_feature_destroy(patch));
        Status("destroy patch copy", C.vexlo_patch_feature_destroy(patchCopy));
    }

    // ---- Records: read into features, written from full ones.
    static IntPtr Array8(double[] values) { IntPtr p = Marshal.AllocHGlobal(8 * values.Length); Marshal.Copy(values, 0, p, values.Length); return p; }
    static IntPtr Array4(int[] values) { IntPtr p = Marshal.AllocHGlobal(4 * values.Length); Marshal.Copy(values, 0, p, values.Length); return p; }

    static readonly byte[] RecordNameBytes = { 0x54, 0x72, 0xC3, 0xA4, 0x67, 0x65, 0x72, 0x20, 0x37, 0x00 };

    static IntPtr UnitsArray(ProcessUnit[] units)
    {
        int size = Marshal.SizeOf(typeof(ProcessUnit));
        IntPtr p = Marshal.AllocHGlobal(size * units.Length);
        for (int i = 0; i < units.Length; ++i)
            Marshal.StructureToPtr(units[i], new IntPtr(p.ToInt64() + size * i), false);
        return p;
    }

    static Record InputRecord()
    {
        IntPtr name = Marshal.AllocHGlobal(RecordNameBytes.Length);
        Marshal.Copy(RecordNameBytes, 0, name, RecordNameBytes.Length);
        return new Record {
            Fid = 901, Name = name, Name2 = IntPtr.Zero, Type = 902, TipGroup = 903,
            NumIncludedFeatureIds = 3, IncludedFeatureIds = Array4(new[] { 3, -4, 5 }),
            NumProcessingUnits = 3, ProcessingUnits = UnitsArray(SomeUnits), Length = 904.5,
            NumLineDirection = 3, LineDirection = Array8(new[] { 0.5, -1.5, 1.0 }), Area = 905.5, FormLength = 906.5,
            NumPatchDirection = 2, PatchDirection = Array8(new[] { 7.5, 8.5 }), Reserved1 = 907.5, Reserved2 = 908.5,
            NumBBox = 4, BBox = Array8(new[] { -1.0, 2.0, -3.0, 4.0 }) };
    }

    static readonly int RecordSize = Marshal.SizeOf(typeof(Record));

    static Record AtRecord(IntPtr p) { return (Record)Marshal.PtrToStructure(p, typeof(Record)); }

    static void RecordBuffers(string label, Record r, int nameSize)
    {
        bool fresh = true;
        int unitSize = Marshal.SizeOf(typeof(ProcessUnit));
        for (int i = 0; r.ProcessingUnits != IntPtr.Zero && i < r.NumProcessingUnits && i < SomeUnits.Length; ++i) {
            IntPtr text = ((ProcessUnit)Marshal.PtrToStructure(new IntPtr(r.ProcessingUnits.ToInt64() + unitSize * i), typeof(ProcessUnit))).Text;
            fresh &= text != SomeUnits[i].Text && text != IntPtr.Zero;
        }
        Say(label + ": name ");
        if (r.Name != IntPtr.Zero) Bytes(Read(r.Name, nameSize + 1), nameSize + 1); else Say("null");
        Say(" name2 ");
        if (r.Name2 != IntPtr.Zero) Bytes(Read(r.Name2, nameSize + 1), nameSize + 1); else Say("null");
        Say(" " + (r.Name != IntPtr.Zero && r.Name == r.Name2 ? "one" : "apart") + "; unit texts " + (fresh ? "fresh" : "not fresh")
            + "; line direction " + (r.LineDirection == IntPtr.Zero ? "null" : r.LineDirection == r.PatchDirection ? "shared" : "apart") + "\n");
    }

    static void Records()
    {
        Record input = InputRecord();
        IntPtr line, patch;
        IntPtr output = Marshal.AllocHGlobal(RecordSize);
        Say("== records\n");
        Status("line from record", C.vexlo_line_feature_create_from_record(ref input, out line));
        LineSnapshot("line from record", line);
        Status("destroy line", C.vexlo_line_feature_destroy(line));
        Status("patch from record", C.vexlo_patch_feature_create_from_record(ref input, out patch));
        PatchSnapshot("patch from record", patch);
        Status("destroy patch", C.vexlo_patch_feature_destroy(patch));

        line = FullLine();
        Status("full line from record", C.vexlo_line_feature_from_record(line, ref input));
        LineSnapshot("full line from record", line);
        Status("destroy line", C.vexlo_line_feature_destroy(line));
        patch = FullPatch();
        Status("full patch from record", C.vexlo_patch_feature_from_record(patch, ref input));
        PatchSnapshot("full patch from record", patch);
        Status("destroy patch", C.vexlo_patch_feature_destroy(patch));

        line = FullLine();
        Fill(output, RecordSize);
        Status("line to record", R.vexlo_line_feature_to_record(line, output));
        ShowRecord("line record", AtRecord(output));
        RecordBuffers("line record buffers", AtRecord(output), NameBytes.Length);
        R.vexlo_record_free_buffers(output);
        ShowRecord("freed line record", AtRecord(output));
        R.vexlo_record_free_buffers(output);
        ShowRecord("freed again", AtRecord(output));
        R.vexlo_record_free_buffers(IntPtr.Zero);
        Status("line to null record", R.vexlo_line_feature_to_record(line, IntPtr.Zero));
        Status("line from null record", R.vexlo_line_feature_from_record(line, IntPtr.Zero));
        Status("line from record, null", R.vexlo_line_feature_create_from_record(IntPtr.Zero, scratchHandle));
        Status("destroy line", C.vexlo_line_feature_destroy(line));

        patch = FullPatch();
        Fill(output, RecordSize);
        Status("patch to record", R.vexlo_patch_feature_to_record(patch, output));
        ShowRecord("patch record", AtRecord(output));
        RecordBuffers("patch record buffers", AtRecord(output), NameBytes.Length);
        R.vexlo_record_free_buffers(output);
        Fill(output, RecordSize);
        Status("create line", C.vexlo_line_feature_create(out line));
        Status("line as patch to record", R.vexlo_patch_feature_to_record(line, output));
        Say("record after the refused call: " + (AllCanary(output, 0, RecordSize) ? "unchanged" : "changed") + "\n");
        Status("patch from record, null", R.vexlo_patch_feature_create_from_record(IntPtr.Zero, scratchHandle));
        Status("destroy line", C.vexlo_line_feature_destroy(line));
        Status("destroy patch", C.vexlo_patch_feature_destroy(patch));
    }

    // ---- Display state: the constructor's order, each setter, copies.
    static void DisplaySnapshot(string label, IntPtr d)
    {
        IntCall[] getters = {
            C.vexlo_display_state_is_display_press_direction, C.vexlo_display_state_is_display_press_origin,
            C.vexlo_display_state_is_display_cam_directions, C.vexlo_display_state_is_display_process_flow_direction_x,
            C.vexlo_display_state_is_display_features, C.vexlo_display_state_show_press_dir,
            C.vexlo_display_state_show_press_origin, C.vexlo_display_state_show_process_dir,
            C.vexlo_display_state_show_cam_dir, C.vexlo_display_state_show_features,
            C.vexlo_display_state_display_all_ops, C.vexlo_display_state_colour_style, C.vexlo_display_state_label_show };
        Say(label + ": is");
        for (int i = 0; i < getters.Length; ++i) {
            int value = UnsetInt;
            int s = getters[i](d, ref value);
            Say((i == 5 ? "; values " : " ") + s + "/" + value);
        }
        Say("\n");
    }

    static void DisplayValues()
    {
        IntPtr d, copy;
        Say("== display state values\n");
        Status("create", C.vexlo_display_state_create(11, 12, 13, 1, 14, 15, 16, 17, out d));
        DisplaySnapshot("created", d);
        Status("set press direction 5", C.vexlo_display_state_set_display_press_direction(d, 5));
        DisplaySnapshot("press direction", d);
        Status("set press origin 0", C.vexlo_display_state_set_display_press_origin(d, 0));
        DisplaySnapshot("press origin", d);
        Status("set cam directions 1", C.vexlo_display_state_set_display_cam_directions(d, 1));
        DisplaySnapshot("cam directions", d);
        Status("set features -1", C.vexlo_display_state_set_display_features(d, -1));
        DisplaySnapshot("features", d);
        Status("set all ops 0", C.vexlo_display_state_set_display_all_ops(d, 0));
        DisplaySnapshot("all ops", d);
        Status("set colour style 1", C.vexlo_display_state_set_colour_style(d, 1));
        DisplaySnapshot("colour style", d);
        Status("set labels 0", C.vexlo_display_state_set_label_enabled(d, 0));
        DisplaySnapshot("labels", d);
        Status("show flow 1", C.vexlo_display_state_set_display_process_flow_direction(d, 1, 1));
        DisplaySnapshot("flow shown", d);
        Status("hide flow 1", C.vexlo_display_state_set_display_process_flow_direction(d, 1, 0));
        DisplaySnapshot("flow hidden", d);
        Status("copy", C.vexlo_display_state_copy(d, out copy));
        DisplaySnapshot("copy", copy);
        Status("destroy copy", C.vexlo_display_state_destroy(copy));
        Status("create other", C.vexlo_display_state_create(-1, -2, -3, -4, -5, -6, -7, -8, out copy));
        Status("assign", C.vexlo_display_state_assign(d, copy));
        DisplaySnapshot("assigned", d);
        Status("destroy other", C.vexlo_display_state_destroy(copy));
        Status("destroy", C.vexlo_display_state_destroy(d));
    }

    // ---- Flags: any nonzero flag is true, whatever its sign or size.
    static void Flags()
    {
        var cases = new[] {
            Tuple.Create("line cutable from z", LINE, (Func<IntPtr, int, int>)C.vexlo_line_feature_set_cutable_from_z, (IntCall)C.vexlo_line_feature_cutable_from_z),
            Tuple.Create("press direction", DISPLAY, (Func<IntPtr, int, int>)C.vexlo_display_state_set_display_press_direction, (IntCall)C.vexlo_display_state_show_press_dir),
            Tuple.Create("press origin", DISPLAY, (Func<IntPtr, int, int>)C.vexlo_display_state_set_display_press_origin, (IntCall)C.vexlo_display_state_show_press_origin),
            Tuple.Create("cam directions", DISPLAY, (Func<IntPtr, int, int>)C.vexlo_display_state_set_display_cam_directions, (IntCall)C.vexlo_display_state_show_cam_dir),
            Tuple.Create("features", DISPLAY, (Func<IntPtr, int, int>)C.vexlo_display_state_set_display_features, (IntCall)C.vexlo_display_state_show_features),
            Tuple.Create("all operations", DISPLAY, (Func<IntPtr, int, int>)C.vexlo_display_state_set_display_all_ops, (IntCall)C.vexlo_display_state_display_all_ops),
            Tuple.Create("colour style", DISPLAY, (Func<IntPtr, int, int>)C.vexlo_display_state_set_colour_style, (IntCall)C.vexlo_display_state_colour_style),
            Tuple.Create("labels", DISPLAY, (Func<IntPtr, int, int>)C.vexlo_display_state_set_label_enabled, (IntCall)C.vexlo_display_state_label_show),
            // The flow direction's show flag; its direction is not used, so it gets values of its own.
            Tuple.Create("process flow direction", DISPLAY, (Func<IntPtr, int, int>)((h, v) => C.vexlo_display_state_set_display_process_flow_direction(h, ~v, v)),
                         (IntCall)C.vexlo_display_state_show_process_dir),
        };
        int[] values = { 0, 1, -1, 2, 0x100, 2147483647, -2147483647 - 1 };
        Say("== flags\n");
        CreateQtFreeHandles();
        foreach (var c in cases) {
            IntPtr h = H[c.Item2];
            Say(c.Item1 + ":");
            foreach (int v in values) {
                int got = UnsetInt;
                int s1 = c.Item3(h, v != 0 ? 0 : 1), s2 = c.Item3(h, v), s3 = c.Item4(h, ref got);
                Say(" " + v + "->" + got);
                if (s1 != Ok || s2 != Ok || s3 != Ok)
                    Say(" (status " + s1 + " " + s2 + " " + s3 + ")");
            }
            Say("\n");
        }
        DestroyQtFreeHandles();
    }

    // ---- Version data: copies show the build stamps of the original.
    static void SameText(string label, TextCall get, IntPtr a, IntPtr b)
    {
        byte[] x = new byte[64], y = new byte[64];
        for (int i = 0; i < 64; ++i) x[i] = y[i] = Canary;
        UIntPtr xs = UnsetSize, ys = UnsetSize;
        int sx = get(a, x, Z(64), ref xs), sy = get(b, y, Z(64), ref ys);
        bool same = xs == ys && U(xs) < 64;
        for (int i = 0; same && i <= (int)U(xs); ++i) same = x[i] == y[i];
        Say(label + ": status " + sx + "/" + sy + " " + (same ? "same" : "different") + "\n");
    }

    static void VersionCopies()
    {
        IntPtr v, copy, assigned;
        Say("== version data copies\n");
        Status("create into null", R.vexlo_version_data_create(IntPtr.Zero));
        Status("create", C.vexlo_version_data_create(out v));
        Say("last error after a success: " + C.vexlo_last_error_status() + " \"" + CText(C.vexlo_last_error()) + "\"\n");
        Status("copy", C.vexlo_version_data_copy(v, out copy));
        SameText("copied compile time", C.vexlo_version_data_compile_time, v, copy);
        SameText("copied compile date", C.vexlo_version_data_compile_date, v, copy);
        Status("create other", C.vexlo_version_data_create(out assigned));
        Status("assign", C.vexlo_version_data_assign(assigned, v));
        SameText("assigned compile date", C.vexlo_version_data_compile_date, v, assigned);
        SameText("assigned program name", C.vexlo_version_data_program_name, v, assigned);
        Status("destroy", C.vexlo_version_data_destroy(v));
        Status("destroy copy", C.vexlo_version_data_destroy(copy));
        Status("destroy other", C.vexlo_version_data_destroy(assigned));
    }

    // ---- Stages: the two-call idiom at its edges over their texts and lists.
    static void StageTwoCallEdges()
    {
        Say("== stage two-call idiom\n");
        CreateStageHandles();
        Status("fill label", C.vexlo_stage_set_label(H[STAGE], B("OP20"), Z(4)));
        Status("fill type string", C.vexlo_stage_set_type_string(H[STAGE], B("draw"), Z(4)));
        Status("fill description", C.vexlo_stage_set_description(H[STAGE], NameBytes, Z(NameBytes.Length)));
        Status("fill drawing type", R.vexlo_drawing_stage_set_drawing_type(H[DRAWING], H[DRIVER]));
        TextEdges("property name", R.vexlo_cost_property_name, H[PROPERTY], true);
        TextEdges("driver string", R.vexlo_cost_driver_enum_string, H[DRIVER], true);
        TextEdges("stage label", R.vexlo_stage_label, H[STAGE], true);
        TextEdges("stage type string", R.vexlo_stage_type_string, H[STAGE], true);
        TextEdges("stage description", R.vexlo_stage_description, H[STAGE], true);
        TextEdges("drawing type string", R.vexlo_drawing_stage_drawing_type_string, H[DRAWING], true);
        ListEdges("stage tipping vector", R.vexlo_stage_tipping_vector, H[DRAWING], 8);
        DestroyStageHandles();
    }

    static IntPtr NewStage(string label, int s)
    {
        IntPtr stage = Marshal.ReadIntPtr(scratchHandle);
        Status(label, s);
        return stage;
    }

    static int CreateStage(out IntPtr stage)
    {
        int s = R.vexlo_stage_create(scratchHandle);
        stage = Marshal.ReadIntPtr(scratchHandle);
        return s;
    }

    // ---- Stage labels: the label rule through the interface and on every copy; an empty
    // label changes nothing.
    static void StageLabels()
    {
        string[] labels = { "OP20", "OP 20", "Trim", "A1234", "" };
        Say("== stage labels\n");
        foreach (string label in labels) {
            IntPtr stage, copy, labelled;
            Say("-- \"" + label + "\"\n");
            Status("create", CreateStage(out stage));
            Status("set label", C.vexlo_stage_set_label(stage, B(label), Z(label.Length)));
            Text("stored", C.vexlo_stage_label, stage);
            Status("clone", C.vexlo_stage_clone(stage, out copy));
            Text("cloned", C.vexlo_stage_label, copy);
            Status("create labelled", C.vexlo_stage_create_labelled(B(label), Z(label.Length), out labelled));
            Text("labelled", C.vexlo_stage_label, labelled);
            Status("set empty label", C.vexlo_stage_set_label(labelled, B(""), Z(0)));
            Text("after an empty label", C.vexlo_stage_label, labelled);
            Status("destroy", C.vexlo_stage_destroy(stage));
            Status("destroy clone", C.vexlo_stage_destroy(copy));
            Status("destroy labelled", C.vexlo_stage_destroy(labelled));
        }
    }

    // ---- Stage type keys: each key's type, from a type of 99.
    static void StageTypeKeys()
    {
        string[] keys = {
            "key_blanking_die", "key_blanking", "key_cutoff", "key_draw_die", "key_draw", "key_trim_die", "key_trim_pierce",
            "key_trimming_pierce", "key_form_die", "key_form", "key_flange", "key_form_trim_pierce_die", "key_form_trim_pierce",
            "key_flange_trim_pierce_die", "key_flange_trim_pierce", "key_empty", "key_idle", "KEY_DRAW", "key_draw ", "key_draw\0x" };
        IntPtr stage;
        Say("== stage type keys\n");
        Status("create", CreateStage(out stage));
        foreach (string key in keys) {
            byte[] k = B(key);
            int reset = R.vexlo_stage_set_stage_type(stage, 99), set = C.vexlo_stage_set_stage_type_key(stage, k, Z(k.Length));
            int type = UnsetInt, got = C.vexlo_stage_stage_type(stage, ref type);
            Say("key ");
            Bytes(k, k.Length);
            Say(": status " + reset + " " + set + " " + got + " type " + type + "\n");
        }
        Status("destroy", C.vexlo_stage_destroy(stage));
    }

    // ---- Stages: every member.
    static void StageSnapshot(string label, IntPtr stage)
    {
        Text(label + " label", C.vexlo_stage_label, stage);
        Text(label + " type string", C.vexlo_stage_type_string, stage);
        Text(label + " description", C.vexlo_stage_description, stage);
        Int(label + " id", C.vexlo_stage_stage_id, stage);
        Int(label + " type", C.vexlo_stage_stage_type, stage);
        Int(label + " cost properties", C.vexlo_stage_cost_property_count, stage);
        Double(label + " tool length", C.vexlo_stage_tool_length, stage);
        Double(label + " tool height", C.vexlo_stage_tool_height, stage);
        Double(label + " tool width", C.vexlo_stage_tool_width, stage);
        Doubles(label + " tipping", C.vexlo_stage_tipping_vector, stage);
        byte[] all = new byte[64];
        for (int i = 0; i < 64; ++i) all[i] = Canary;
        UIntPtr[] sizes = new UIntPtr[8];
        UIntPtr allSize = UnsetSize, count = UnsetSize;
        int s = C.vexlo_stage_allowed_operation_types(stage, all, Z(64), ref allSize, sizes, Z(8), ref count);
        Say(label + " operation types: status " + s + " bytes " + U(allSize) + " count " + U(count) + ":");
        for (int i = 0; s == Ok && i < (int)U(count) && i < 8; ++i)
            Say(" " + U(sizes[i]));
        Say(" ");
        Bytes(all, s == Ok && U(allSize) < 64 ? (int)U(allSize) : 0);
        Say("\n");
    }

    static readonly IntPtr[] OperationTypes = { S("key_draw"), S(""), Marshal.AllocHGlobal(6) };
    static readonly UIntPtr[] OperationTypeSizes = { Z(8), Z(0), Z(6) };

    static void SetOperationTypes()
    {
        Marshal.Copy(new byte[] { 0x54, 0x72, 0x69, 0x6d, 0x00, 0x78 }, 0, OperationTypes[2], 6);
    }

    static void FillStage(IntPtr stage)
    {
        int first = First(
            C.vexlo_stage_set_label(stage, B("OP20"), Z(4)),
            C.vexlo_stage_set_stage_id(stage, -17),
            R.vexlo_stage_set_stage_type(stage, 12345),
            C.vexlo_stage_set_type_string(stage, B("Ziehen"), Z(6)),
            C.vexlo_stage_set_description(stage, NameBytes, Z(NameBytes.Length)),
            C.vexlo_stage_set_tool_length(stage, 101.5),
            C.vexlo_stage_set_tool_height(stage, 102.5),
            C.vexlo_stage_set_tool_width(stage, 103.5),
            C.vexlo_stage_set_tipping_vector(stage, new[] { 0.5, -0.25, 2.0 }, Z(3)),
            C.vexlo_stage_set_allowed_operation_types(stage, OperationTypes, OperationTypeSizes, Z(3)));
        Status("fill stage", first);
    }

    static void StageValues()
    {
        IntPtr stage, plain, target, clone;
        Say("== stage values\n");
        Status("stage defaults", CreateStage(out plain));
        StageSnapshot("stage defaults", plain);
        Status("labelled stage", C.vexlo_stage_create_labelled(B("OP20"), Z(4), out stage));
        StageSnapshot("labelled stage", stage);
        FillStage(stage);
        StageSnapshot("filled", stage);
        ShowFlag("key_draw allowed", f => R.vexlo_stage_is_allowed_operation_type(stage, OperationTypes[0], Z(8), f));
        ShowFlag("Trim\\0x allowed", f => R.vexlo_stage_is_allowed_operation_type(stage, OperationTypes[2], Z(6), f));
        ShowFlag("the empty type allowed", f => R.vexlo_stage_is_allowed_operation_type(stage, IntPtr.Zero, Z(0), f));
        ShowFlag("Trim allowed", f => R.vexlo_stage_is_allowed_operation_type(stage, OperationTypes[2], Z(4), f));
        byte[] small = new byte[4];
        UIntPtr[] sizes = new UIntPtr[1];
        UIntPtr bytesSize = UnsetSize, count = UnsetSize;
        Status("operation types into small buffers",
               C.vexlo_stage_allowed_operation_types(stage, small, Z(4), ref bytesSize, sizes, Z(1), ref count));
        Say("sizes reported: " + U(bytesSize) + " " + U(count) + "\n");
        Status("set operation types, no texts", C.vexlo_stage_set_allowed_operation_types(stage, null, OperationTypeSizes, Z(1)));
        Status("set operation types, no sizes", C.vexlo_stage_set_allowed_operation_types(stage, OperationTypes, null, Z(1)));
        StageSnapshot("after refused calls", stage);

        Status("create target", C.vexlo_stage_create_labelled(B("Trim"), Z(4), out target));
        Status("target type string", C.vexlo_stage_set_type_string(target, B("mine"), Z(4)));
        Status("copy to", R.vexlo_stage_copy_to(stage, target));
        StageSnapshot("target", target);
        Status("clone", C.vexlo_stage_clone(stage, out clone));
        StageSnapshot("clone", clone);
        Say("clone as drawing stage: " + SetOrNull(C.vexlo_stage_as_drawing_stage(clone)) + "\n");
        Status("destroy plain", C.vexlo_stage_destroy(plain));
        Status("destroy", C.vexlo_stage_destroy(stage));
        Status("destroy target", C.vexlo_stage_destroy(target));
        Status("destroy clone", C.vexlo_stage_destroy(clone));
    }

    // ---- Shared cost objects.
    static void Shares(string label, IntPtr a, IntPtr b)
    {
        int x = UnsetInt, y = UnsetInt, sx = C.vexlo_cost_property_share_count(a, ref x), sy = Ok;
        if (b != IntPtr.Zero)
            sy = C.vexlo_cost_property_share_count(b, ref y);
        Say(label + ": shares " + x);
        if (b != IntPtr.Zero)
            Say(" and " + y);
        if (sx != Ok || sy != Ok)
            Say(" (status " + sx + " " + sy + ")");
        Say("\n");
    }

    static int Made(Func<IntPtr, int> call, out IntPtr handle)
    {
        Marshal.WriteIntPtr(scratchHandle, IntPtr.Zero);
        int s = call(scratchHandle);
        handle = Marshal.ReadIntPtr(scratchHandle);
        return s;
    }

    static void CostProperties()
    {
        IntPtr property, taken, at, clone, other, stage, copy;
        byte[] name = { 0x57, 0x65, 0x72, 0x6b, 0x7a, 0x65, 0x75, 0x67, 0x00, 0x6b, 0x6f, 0x73, 0x74, 0x65, 0x6e };
        Say("== cost properties\n");
        Status("create", C.vexlo_cost_property_create(name, Z(15), 12.5, out property));
        Text("name", C.vexlo_cost_property_name, property);
        Shares("created", property, IntPtr.Zero);
        Status("take", Made(p => R.vexlo_cost_property_take(property, p), out taken));
        Shares("taken", property, taken);
        ShowFlag("taken same", f => R.vexlo_cost_property_same(property, taken, f));
        Status("set value through the other share", C.vexlo_cost_property_set_value(taken, -3.25));
        Double("value", C.vexlo_cost_property_value, property);
        Status("set name through the other share", R.vexlo_cost_property_set_name(taken, S("Presse"), Z(6)));
        Text("name", C.vexlo_cost_property_name, property);
        Status("release the other share", C.vexlo_cost_property_release(taken));
        Shares("released", property, IntPtr.Zero);

        Status("create stage", CreateStage(out stage));
        Status("add", C.vexlo_stage_add_cost_property(stage, property));
        Status("add empty", C.vexlo_stage_add_cost_property(stage, IntPtr.Zero));
        Status("add again", C.vexlo_stage_add_cost_property(stage, property));
        Shares("held by the stage twice", property, IntPtr.Zero);
        Int("entries", C.vexlo_stage_cost_property_count, stage);
        at = IntPtr.Zero;
        Status("entry 0", C.vexlo_stage_cost_property_at(stage, 0, ref at));
        ShowFlag("entry 0 same", f => R.vexlo_cost_property_same(at, property, f));
        Shares("with the entry's handle", property, IntPtr.Zero);
        Status("release entry 0", C.vexlo_cost_property_release(at));
        at = i32;
        Status("entry 1", C.vexlo_stage_cost_property_at(stage, 1, ref at));
        Say("entry 1: " + SetOrNull(at) + "\n");
        at = i32;
        Status("entry 3", C.vexlo_stage_cost_property_at(stage, 3, ref at));
        Say("entry 3: " + SetOrNull(at) + "\n");
        Status("entry -1", C.vexlo_stage_cost_property_at(stage, -1, ref at));

        Status("create other", C.vexlo_cost_property_create(B("other"), Z(5), 7.0, out other));
        Status("set entry 1", R.vexlo_stage_set_cost_property_at(stage, 1, other));
        Status("set entry 2 empty", R.vexlo_stage_set_cost_property_at(stage, 2, IntPtr.Zero));
        Shares("after set", property, other);
        Status("set entry 3", R.vexlo_stage_set_cost_property_at(stage, 3, property));
        Status("set entry -1", R.vexlo_stage_set_cost_property_at(stage, -1, property));
        Int("entries", C.vexlo_stage_cost_property_count, stage);
        Shares("after refused sets", property, IntPtr.Zero);

        Status("clone stage", C.vexlo_stage_clone(stage, out copy));
        Status("clone's entry 0", C.vexlo_stage_cost_property_at(copy, 0, ref at));
        ShowFlag("clone's entry 0 same", f => R.vexlo_cost_property_same(at, property, f));
        Shares("after the stage's clone", property, IntPtr.Zero);
        Double("clone's entry 0 value", C.vexlo_cost_property_value, at);
        Status("release clone's entry 0", C.vexlo_cost_property_release(at));
        Status("clone", Made(p => R.vexlo_cost_property_clone(property, p), out clone));
        ShowFlag("clone same", f => R.vexlo_cost_property_same(clone, property, f));
        Shares("clone", clone, IntPtr.Zero);
        Text("clone name", C.vexlo_cost_property_name, clone);

        Status("destroy stage clone", C.vexlo_stage_destroy(copy));
        Status("destroy stage", C.vexlo_stage_destroy(stage));
        Shares("after the stages", property, other);
        Status("release clone", C.vexlo_cost_property_release(clone));
        Status("release other", C.vexlo_cost_property_release(other));
        Status("release", C.vexlo_cost_property_release(property));
    }

    static bool Same(IntPtr a, IntPtr b)
    {
        int flag = UnsetInt;
        return C.vexlo_cost_property_same(a, b, ref flag) == Ok && flag == 1;
    }

    // ---- Indices: every indexed call at -1, 0, count - 1, count, count + 1 and the ends of int32_t.
    static void Indices()
    {
        int[] values = { -2147483647 - 1, -1, 0, 1, 2, 3, 4, 2147483647 };
        IntPtr[] entries = new IntPtr[3];
        IntPtr replacement;
        string[] names = { "p", "o", "r" };
        Say("== indices\n");
        Status("create p", C.vexlo_cost_property_create(B("p"), Z(1), 1.0, out entries[0]));
        Status("create o", C.vexlo_cost_property_create(B("o"), Z(1), 2.0, out entries[2]));
        Status("create r", C.vexlo_cost_property_create(B("r"), Z(1), 3.0, out replacement));
        entries[1] = IntPtr.Zero;
        IntPtr[] candidates = { entries[0], entries[2], replacement };
        foreach (int index in values) {
            IntPtr stage;
            int first = CreateStage(out stage);
            foreach (IntPtr e in entries)
                first = First(first, C.vexlo_stage_add_cost_property(stage, e));
            Say("-- index " + index + ": stage status " + first + "\n");
            C.vexlo_clear_last_error();
            IntPtr at = i32;
            Status("at", C.vexlo_stage_cost_property_at(stage, index, ref at));
            Say("at: " + (at == IntPtr.Zero ? "null" : at == i32 ? "untouched" : "set"));
            for (int e = 0; at != IntPtr.Zero && at != i32 && e < 3; ++e)
                if (entries[e] != IntPtr.Zero && Same(at, entries[e]))
                    Say(" " + names[e]);
            Say(" last " + C.vexlo_last_error_status() + "\n");
            if (at != i32)
                Status("release at", C.vexlo_cost_property_release(at));
            C.vexlo_clear_last_error();
            Status("set at", R.vexlo_stage_set_cost_property_at(stage, index, replacement));
            int count = UnsetInt;
            C.vexlo_stage_cost_property_count(stage, ref count);
            Say("entries " + count + ":");
            for (int e = 0; e < 3; ++e) {
                string name = "?";
                at = i32;
                if (C.vexlo_stage_cost_property_at(stage, e, ref at) != Ok)
                    name = "failed";
                else if (at == IntPtr.Zero)
                    name = "empty";
                for (int k = 0; at != IntPtr.Zero && at != i32 && k < 3; ++k)
                    if (Same(at, candidates[k]))
                        name = names[k];
                Say(" " + name);
                if (at != i32)
                    C.vexlo_cost_property_release(at);
            }
            Say("\n");
            Status("destroy stage", C.vexlo_stage_destroy(stage));
            Shares("p, o", entries[0], entries[2]);
            Shares("r", replacement, IntPtr.Zero);
        }
        Status("release p", C.vexlo_cost_property_release(entries[0]));
        Status("release o", C.vexlo_cost_property_release(entries[2]));
        Status("release r", C.vexlo_cost_property_release(replacement));
    }

    // ---- Both parts of the two-call idiom of the allowed operation types.
    static void OperationTypeBuffers()
    {
        // name, bytes given, sizes given, bytes capacity, sizes capacity, bytes_size given, count given
        var cases = new[] {
            Tuple.Create("size query", false, false, 0, 0, true, true),
            Tuple.Create("exact", true, true, 14, 3, true, true),
            Tuple.Create("larger", true, true, 20, 5, true, true),
            Tuple.Create("bytes one short", true, true, 13, 3, true, true),
            Tuple.Create("sizes one short", true, true, 14, 2, true, true),
            Tuple.Create("both one short", true, true, 13, 2, true, true),
            Tuple.Create("no bytes buffer", false, true, 0, 3, true, true),
            Tuple.Create("no sizes buffer", true, false, 14, 0, true, true),
            Tuple.Create("null bytes with a capacity", false, true, 14, 3, true, true),
            Tuple.Create("null sizes with a capacity", true, false, 14, 3, true, true),
            Tuple.Create("null sizes with a capacity, a query otherwise", false, false, 0, 3, true, true),
            Tuple.Create("no bytes_size", true, true, 14, 3, false, true),
            Tuple.Create("no count", true, true, 14, 3, true, false),
        };
        IntPtr stage, empty;
        int sizeBytes = IntPtr.Size;
        IntPtr bytesBuffer = Marshal.AllocHGlobal(32), sizes = Marshal.AllocHGlobal(8 * sizeBytes), bytesSize = Marshal.AllocHGlobal(8),
            count = Marshal.AllocHGlobal(8);
        Say("== operation type buffers\n");
        Status("create", CreateStage(out stage));
        Status("create empty", CreateStage(out empty));
        Status("set types", C.vexlo_stage_set_allowed_operation_types(stage, OperationTypes, OperationTypeSizes, Z(3)));
        for (int i = 0; i < cases.Length * 2; ++i) {
            var c = cases[i % cases.Length];
            IntPtr s = i < cases.Length ? stage : empty;
            Fill(bytesBuffer, 32);
            Fill(sizes, 8 * sizeBytes);
            WriteSize(bytesSize, 0x5A5A5A5A);
            WriteSize(count, 0x5A5A5A5A);
            C.vexlo_clear_last_error();
            int got = R.vexlo_stage_allowed_operation_types(s, c.Item2 ? bytesBuffer : IntPtr.Zero, Z(c.Item4), c.Item6 ? bytesSize : IntPtr.Zero,
                                                            c.Item3 ? sizes : IntPtr.Zero, Z(c.Item5), c.Item7 ? count : IntPtr.Zero);
            Say((s == empty ? "no types, " : "") + c.Item1 + ": status " + got + " last " + C.vexlo_last_error_status() + " \""
                + CText(C.vexlo_last_error()) + "\"; sizes " + (uint)ReadSize(bytesSize) + " " + (uint)ReadSize(count) + "; bytes ");
            if (AllCanary(bytesBuffer, 0, 32))
                Say("untouched");
            else
                Bytes(Read(bytesBuffer, 32), 32);
            Say("; sizes");
            if (AllCanary(sizes, 0, 8 * sizeBytes))
                Say(" untouched");
            else
                for (int j = 0; j < 8; ++j)
                    Say(AllCanary(sizes, j * sizeBytes, sizeBytes) ? " -" : " " + (uint)ReadSize(new IntPtr(sizes.ToInt64() + j * sizeBytes)));
            Say("\n");
        }
        Fill(bytesBuffer, 4);
        Fill(sizes, 2 * sizeBytes);
        WriteSize(bytesSize, 99);
        WriteSize(count, 99);
        int none = R.vexlo_stage_allowed_operation_types(empty, bytesBuffer, Z(0), bytesSize, sizes, Z(0), count);
        Say("no types, buffers of no room: status " + none + " sizes " + (uint)ReadSize(bytesSize) + " " + (uint)ReadSize(count) + "; "
            + (AllCanary(bytesBuffer, 0, 4) && AllCanary(sizes, 0, 2 * sizeBytes) ? "untouched" : "written") + "\n");
        IntPtr[] withNull = { OperationTypes[0], IntPtr.Zero };
        Status("set types, no texts", C.vexlo_stage_set_allowed_operation_types(stage, null, OperationTypeSizes, Z(1)));
        Status("set types, no sizes", C.vexlo_stage_set_allowed_operation_types(stage, OperationTypes, null, Z(1)));
        Status("set types, a null text", C.vexlo_stage_set_allowed_operation_types(stage, withNull, new[] { Z(8), Z(3) }, Z(2)));
        StageSnapshot("after refused calls", stage);
        C.vexlo_clear_last_error();
        Status("set no types", C.vexlo_stage_set_allowed_operation_types(stage, null, null, Z(0)));
        StageSnapshot("no types", stage);
        Status("set types again", C.vexlo_stage_set_allowed_operation_types(stage, OperationTypes, OperationTypeSizes, Z(3)));
        Status("set a count of 0", C.vexlo_stage_set_allowed_operation_types(stage, OperationTypes, OperationTypeSizes, Z(0)));
        StageSnapshot("a count of 0", stage);
        Say("last error: " + C.vexlo_last_error_status() + " \"" + CText(C.vexlo_last_error()) + "\"\n");
        Status("destroy", C.vexlo_stage_destroy(stage));
        Status("destroy empty", C.vexlo_stage_destroy(empty));
    }

    // ---- Drawing stages and their shared drawing type.
    static void DriverShares(string label, IntPtr driver)
    {
        Marshal.WriteInt32(i32, UnsetInt);
        int s = R.vexlo_cost_driver_enum_share_count(driver, i32);
        Say(label + ": status " + s + " shares " + Marshal.ReadInt32(i32) + "\n");
    }

    static void DrawingStages()
    {
        IntPtr driver, taken, copy, drawing, plain, clone;
        Say("== drawing stages\n");
        Status("create driver", C.vexlo_cost_driver_enum_create(2.0, B("deep draw"), Z(9), out driver));
        Status("create drawing stage", C.vexlo_drawing_stage_create_labelled(B("OP20"), Z(4), driver, out drawing));
        DriverShares("driver", driver);
        Double("drawing type value", C.vexlo_drawing_stage_drawing_type_value, drawing);
        Text("drawing type text", C.vexlo_drawing_stage_drawing_type_string, drawing);
        Status("take", Made(p => R.vexlo_cost_driver_enum_take(driver, p), out taken));
        Status("set value through the taken share", R.vexlo_cost_driver_enum_set_value(taken, 3.5));
        Status("set text through the taken share", C.vexlo_cost_driver_enum_set_string(taken, new byte[] { 0x66, 0x6c, 0x61, 0x63, 0x68, 0x00, 0x21 }, Z(7)));
        Double("drawing type value", C.vexlo_drawing_stage_drawing_type_value, drawing);
        Text("drawing type text", C.vexlo_drawing_stage_drawing_type_string, drawing);
        Double("driver value", C.vexlo_cost_driver_enum_value, driver);
        Text("driver text", C.vexlo_cost_driver_enum_string, driver);
        Status("copy", Made(p => R.vexlo_cost_driver_enum_copy(driver, p), out copy));
        DriverShares("copy", copy);
        Status("release taken", C.vexlo_cost_driver_enum_release(taken));

        StageSnapshot("drawing stage as stage", C.vexlo_drawing_stage_as_stage(drawing));
        Status("clone", C.vexlo_stage_clone(C.vexlo_drawing_stage_as_stage(drawing), out clone));
        Say("clone as drawing stage: " + SetOrNull(C.vexlo_stage_as_drawing_stage(clone)) + "\n");
        Double("clone's drawing type value", C.vexlo_drawing_stage_drawing_type_value, clone);

        Status("create empty", Made(p => R.vexlo_drawing_stage_create(p), out plain));
        Double("empty drawing type value", C.vexlo_drawing_stage_drawing_type_value, plain);
        Text("empty drawing type text", C.vexlo_drawing_stage_drawing_type_string, plain);
        Status("set drawing type", R.vexlo_drawing_stage_set_drawing_type(plain, copy));
        Double("set drawing type value", C.vexlo_drawing_stage_drawing_type_value, plain);
        Status("empty the drawing type", R.vexlo_drawing_stage_set_drawing_type(drawing, IntPtr.Zero));
        DriverShares("driver", driver);
        Double("emptied drawing type value", C.vexlo_drawing_stage_drawing_type_value, drawing);

        Status("clone id", C.vexlo_stage_set_stage_id(clone, 77));
        Status("copy to a drawing stage", R.vexlo_stage_copy_to(clone, C.vexlo_drawing_stage_as_stage(plain)));
        Double("its drawing type value", C.vexlo_drawing_stage_drawing_type_value, plain);
        Int("its id", C.vexlo_stage_stage_id, C.vexlo_drawing_stage_as_stage(plain));

        Status("destroy clone", C.vexlo_stage_destroy(clone));
        Status("destroy drawing stage as stage", C.vexlo_stage_destroy(C.vexlo_drawing_stage_as_stage(drawing)));
        Status("destroy empty", C.vexlo_drawing_stage_destroy(plain));
        Status("release copy", C.vexlo_cost_driver_enum_release(copy));
        Status("release driver", C.vexlo_cost_driver_enum_release(driver));
    }

    static int Main()
    {
        // The record as the C header lays it out on 64-bit systems.
        if (IntPtr.Size == 8 && Marshal.SizeOf(typeof(Record)) != 152) {
            Console.Error.WriteLine("the record's layout differs from the C header's: " + Marshal.SizeOf(typeof(Record)));
            return 1;
        }
        VersionData();
        LineFeature();
        PatchFeature();
        DisplayState();
        HandleKinds();
        Failures();
        TwoCallEdges();
        FeatureSetters();
        FeatureObjects();
        Records();
        DisplayValues();
        Flags();
        VersionCopies();
        Stages();
        StageHandleKinds();
        StageFailures();
        SetOperationTypes();
        StageTwoCallEdges();
        StageLabels();
        StageTypeKeys();
        StageValues();
        CostProperties();
        Indices();
        OperationTypeBuffers();
        DrawingStages();
        Marshal.FreeHGlobal(punch);
        Marshal.FreeHGlobal(trim);
        Console.Out.Write(Out.ToString());
        return 0;
    }
}
